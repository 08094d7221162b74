// The shops as the card table opens them: an item button with nothing left sells its own item and
// the buttons show what the shop gave; the theme shop dresses the cards as soon as a theme is picked
// and leaves the table's top bar in sight when it closes; counts past 32 bits show and spend.
#include "data/Localize.h"
#include "harness/PictureCheck.h"
#include "popups/PopupFlow.h"
#include "progress/Item.h"
#include "progress/Theme.h"
#include "progress/popups/GoodsDisplayer.h"
#include "progress/popups/PopupItemShop.h"
#include "progress/popups/PopupThemeShop.h"
#include "progress/popups/ScrollItemThemeShop.h"
#include "table/CardObj.h"
#include "table/Game.h"
#include "ui/PopupOK.h"
#include "ui/UIButton.h"

namespace popups_test {
namespace {

constexpr const char* TABLE = "Game/Game/Canvas/";

class TableShops : public PopupFlow {
protected:
    void Open(bool _offscreen = false) {
        Launch("2026-05-04T10:00:00", false, "en", _offscreen);
        DismissDailyBonus();
    }
    std::string Badge(const std::string& _button) {
        engine::Node* count = App().Find(std::string(TABLE) + "Bottom/" + _button + "/Count");
        if (count == nullptr || !count->IsActiveSelf()) return "";
        return App().Find(std::string(TABLE) + "Bottom/" + _button + "/Count/Text")->DisplayText();
    }
    static void SetCount(eITEM_TYPE _type, const INT& _count) {
        Item::AddCount(_type, _count - Item::Get(_type), false);
        Item::Save();
    }
};

TEST_F(TableShops, AnItemButtonWithNothingLeftSellsItsOwnItemAndShowsWhatTheShopGave) {
    Open();
    ASSERT_TRUE(GoToTable());
    const std::pair<const char*, eITEM_TYPE> buttons[] = {
        {"Shuffle", eITEM_TYPE::shuffle}, {"Hint", eITEM_TYPE::hint}, {"Undo", eITEM_TYPE::undo}};
    for (const auto& [button, type] : buttons) {
        SCOPED_TRACE(button);
        ASSERT_EQ(Item::Get(type), INT(0)) << "a new player starts without items";
        ASSERT_EQ(App().Tap(std::string(TABLE) + "Bottom/" + button), "");
        auto* shop = WaitFor<PopupItemShop>("PopupItemShop");
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->ItemType(), type);
        EXPECT_EQ(App().Find(PanelPath("PopupItemShop") + "Name")->DisplayText(),
                  Localize::Get(Item::GetBook(type).name_id));

        ASSERT_EQ(TapIn("PopupItemShop", "Free"), "");
        ASSERT_TRUE(WatchVideo());
        ASSERT_NE(WaitFor<PopupOK>("PopupOK"), nullptr);
        ASSERT_EQ(TapIn("PopupOK", "OK"), "");
        ASSERT_TRUE(WaitGone("PopupOK"));
        EXPECT_EQ(Item::Get(type), INT(1)) << "the video gives the item tapped";
        EXPECT_EQ(Badge(button), "1") << "drawn again while the shop is open";

        ASSERT_EQ(TapIn("PopupItemShop", "Close"), "");
        ASSERT_TRUE(WaitGone("PopupItemShop"));
        EXPECT_EQ(Badge(button), "1");
        EXPECT_FALSE(App().Find(std::string(TABLE) + "Bottom/" + button + "/Plus")->IsActiveSelf());
        EXPECT_FALSE(GoodsDisplayer::Instance()->IsShown()) << "the bar goes with the shop";
    }
    for (eITEM_TYPE type : {eITEM_TYPE::shuffle, eITEM_TYPE::hint, eITEM_TYPE::undo})
        EXPECT_EQ(Item::Get(type), INT(1)) << "nothing else was given or spent";
}

// A cloud load may bring any count the big number holds.
TEST_F(TableShops, CountsPastThirtyTwoBitsShowOnTheButtonsAndSpendOneAtATime) {
    Open();
    const INT huge = INT::Parse("1099511627776");  // 2^40
    const INT small = INT(42);
    SetCount(eITEM_TYPE::hint, huge);
    SetCount(eITEM_TYPE::undo, small);
    SetCount(eITEM_TYPE::shuffle, INT::Parse("2147483648"));
    ASSERT_TRUE(GoToTable());
    EXPECT_EQ(Badge("Hint"), "9999");
    EXPECT_EQ(Badge("Shuffle"), "9999");
    EXPECT_EQ(Badge("Undo"), "42");

    ASSERT_EQ(App().Tap(std::string(TABLE) + "Bottom/Hint"), "");
    Step(5);
    EXPECT_TRUE(Game::Instance->IsHintRunning()) << "stage 1 has moves to hint";
    EXPECT_EQ(Item::Get(eITEM_TYPE::hint), huge - INT(1));
    EXPECT_EQ(Badge("Hint"), "9999");
    EXPECT_EQ(Popup::Find("PopupItemShop"), nullptr) << "a count above zero is spent, not bought";
}

TEST_F(TableShops, TheThemeShopDressesTheCardsOnThePickAndLeavesTheTopBarInSight) {
    Open(true);
    Theme::SetOpen(2, true);
    Theme::Save();
    ASSERT_TRUE(GoToTable());
    ASSERT_EQ(CardObj::ThemeID, 1);
    engine::Node* score = App().Find(std::string(TABLE) + "Top/Score");
    ASSERT_TRUE(testing_support::Legible(App().Engine(), score)) << "before the shop";

    ASSERT_EQ(App().Tap(std::string(TABLE) + "Top/Theme"), "");
    auto* shop = WaitFor<PopupThemeShop>("PopupThemeShop");
    ASSERT_NE(shop, nullptr);
    ScrollItemThemeShop* two = nullptr;
    for (ScrollItemThemeShop* row : shop->Rows(0))
        if (row->ID == 2) two = row;
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(App().Tap(PathOf(two->Button(ScrollItemThemeShop::STATUS_USE))), "");
    Step();
    EXPECT_EQ(Theme::Card(), 2);
    EXPECT_EQ(CardObj::ThemeID, 2) << "the cards change while the shop is still open";
    Shot("table_theme_shop_picked");

    ASSERT_EQ(TapIn("PopupThemeShop", "Close"), "");
    ASSERT_TRUE(WaitGone("PopupThemeShop"));
    Step(10);
    EXPECT_FALSE(GoodsDisplayer::Instance()->IsShown()) << "the table shows no currency bar";
    for (const char* label : {"Top/Score", "Top/Time", "Top/Stage", "Top/ScoreCaption"})
        EXPECT_TRUE(testing_support::Legible(App().Engine(), App().Find(std::string(TABLE) + label)));
    Shot("table_theme_shop_closed");
    ASSERT_EQ(App().Tap(std::string(TABLE) + "Top/Pause"), "");
    EXPECT_NE(WaitFor<Popup>("PopupPause"), nullptr) << "the pause button takes the tap again";
}

}  // namespace
}  // namespace popups_test
