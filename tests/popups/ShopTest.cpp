// The shops from the town: table items for rubies and for a video, themes bought, unlocked and
// chosen (and then dealt by the table), goods offers and shortages.
#include "popups/PopupFlow.h"
#include "progress/Achievement.h"
#include "progress/Iap.h"
#include "progress/Item.h"
#include "progress/Theme.h"
#include "progress/popups/GoodsDisplayer.h"
#include "progress/popups/PopupGoodsShop.h"
#include "progress/popups/PopupItemShop.h"
#include "progress/popups/PopupThemeShop.h"
#include "progress/popups/ScrollItemGoodShop.h"
#include "progress/popups/ScrollItemThemeShop.h"
#include "screens/Menu.h"
#include "table/CardObj.h"
#include "ui/PopupOK.h"
#include "ui/PopupYesNo.h"
#include "ui/UIButton.h"

namespace popups_test {
namespace {

class ShopFlow : public PopupFlow {
protected:
    void SetUp() override {
        Launch("2026-05-04T10:00:00");
        DismissDailyBonus();
    }
    static void GiveRubies(int _n) {
        Item::AddCount(eITEM_TYPE::ruby, INT(_n), true);
        Item::Save();
    }
    // Closes the "all yours" notice.
    void CloseNotice() {
        ASSERT_NE(WaitFor<PopupOK>("PopupOK"), nullptr);
        ASSERT_EQ(TapIn("PopupOK", "OK"), "");
        ASSERT_TRUE(WaitGone("PopupOK"));
    }
    ScrollItemThemeShop* Row(PopupThemeShop& _shop, int _tab, int _id) {
        for (ScrollItemThemeShop* row : _shop.Rows(_tab))
            if (row->ID == _id) return row;
        return nullptr;
    }
};

TEST_F(ShopFlow, AnItemForRubiesAndOneForAVideoWithTheShopStayingOpen) {
    GiveRubies(100);
    int refreshed = 0;
    auto* shop = Popup::Make<PopupItemShop>("PopupItemShop");
    shop->Show(
        eITEM_TYPE::hint, [&] { ++refreshed; }, nullptr);
    ASSERT_NE(WaitFor<PopupItemShop>("PopupItemShop"), nullptr);
    const Item::Book hint = Item::GetBook(eITEM_TYPE::hint);
    EXPECT_EQ(shop->AmountText(), "x" + std::to_string(hint.gain_cnt));
    const INT hints = Item::Get(eITEM_TYPE::hint);

    ASSERT_EQ(TapIn("PopupItemShop", "Buy"), "");
    CloseNotice();
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), INT(100 - hint.price));
    EXPECT_EQ(Item::Get(eITEM_TYPE::hint), hints + INT(hint.gain_cnt));
    EXPECT_EQ(refreshed, 1);

    ASSERT_EQ(TapIn("PopupItemShop", "Free"), "");
    ASSERT_TRUE(WatchVideo());
    CloseNotice();
    EXPECT_EQ(Item::Get(eITEM_TYPE::hint), hints + INT(hint.gain_cnt + 1));
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), INT(100 - hint.price)) << "the video costs no rubies";
    EXPECT_EQ(refreshed, 2);
    EXPECT_TRUE(shop->IsActiveSelf()) << "the shop stays open";

    // Short of rubies: the question offers the goods shop on the ruby tab, over the item shop.
    Item::AddCount(eITEM_TYPE::ruby, -Item::Get(eITEM_TYPE::ruby), true);
    ASSERT_EQ(TapIn("PopupItemShop", "Buy"), "");
    ASSERT_NE(WaitFor<PopupYesNo>("PopupYesNo"), nullptr);
    ASSERT_EQ(TapIn("PopupYesNo", "Yes"), "");
    auto* goods = WaitFor<PopupGoodsShop>("PopupGoodsShop");
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->SelectedTab(), 1);
    EXPECT_TRUE(shop->IsActiveSelf());
    EXPECT_EQ(Item::Get(eITEM_TYPE::hint), hints + INT(hint.gain_cnt + 1));
}

TEST_F(ShopFlow, GoodsOffersForRubiesAndAVideoAndAPlainShortage) {
    const int townOrder = GoodsDisplayer::Instance()->CanvasOrder();
    ASSERT_EQ(TapTown("Shop"), "");
    auto* shop = WaitFor<PopupGoodsShop>("PopupGoodsShop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->SelectedTab(), 0) << "the town opens the gold tab";
    EXPECT_GT(GoodsDisplayer::Instance()->CanvasOrder(), shop->GetCanvas()->SortingOrder().value_or(0));
    const std::vector<int> golds = Iap::GetList(eIAP_TYPE::gold);
    ASSERT_EQ(shop->Rows(0).size(), golds.size());

    // A priced offer with a bonus gives its amount alone.
    ScrollItemGoodShop* bonus = nullptr;
    for (ScrollItemGoodShop* row : shop->Rows(0))
        if (Iap::GetBook(row->ID).bonus > 0 && !Iap::GetBook(row->ID).IsFree()) bonus = row;
    ASSERT_NE(bonus, nullptr);
    const Iap::Book book = Iap::GetBook(bonus->ID);
    EXPECT_NE(bonus->BonusText().find(std::to_string(book.bonus) + "%"), std::string::npos);
    GiveRubies(book.price);
    const INT gold = Item::Get(eITEM_TYPE::gold);
    ASSERT_EQ(App().Tap(PathOf(bonus) + "/Buy"), "");
    CloseNotice();
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), gold + INT(book.gain_cnt));
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), INT(0));

    // Short of rubies: the plain message, no second shop.
    ASSERT_EQ(App().Tap(PathOf(bonus) + "/Buy"), "");
    ASSERT_NE(WaitFor<PopupOK>("PopupOK"), nullptr);
    EXPECT_EQ(Popup::Find("PopupYesNo"), nullptr);
    CloseNotice();
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), gold + INT(book.gain_cnt));

    // The free ruby offer, for a video.
    ASSERT_EQ(TapIn("PopupGoodsShop", "Tabs/Tab1"), "");
    Step();
    ASSERT_EQ(shop->SelectedTab(), 1);
    ScrollItemGoodShop* free = shop->Rows(1).front();
    ASSERT_TRUE(Iap::GetBook(free->ID).IsFree());
    ASSERT_EQ(App().Tap(PathOf(free) + "/Free"), "");
    ASSERT_TRUE(WatchVideo());
    CloseNotice();
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), INT(Iap::GetBook(free->ID).gain_cnt));

    shop->ClickBack();
    ASSERT_TRUE(WaitGone("PopupGoodsShop"));
    EXPECT_EQ(GoodsDisplayer::Instance()->CanvasOrder(), townOrder);
}

TEST_F(ShopFlow, AThemeForRubiesAnotherByItsConditionChosenAndDealtByTheTable) {
    // Theme 3 unlocks by collecting; the condition was met while the shop was closed.
    const Theme::Book collect = Theme::GetBook(3);
    ASSERT_GT(collect.goal, 0);
    Achievement::AddProgress(eACHIEVEMENT_TYPE::collect, INT(collect.goal));
    Achievement::Save();
    const Theme::Book bought = Theme::GetBook(2);
    GiveRubies(bought.cost_ruby);

    ASSERT_EQ(TapTown("Theme"), "");
    auto* shop = WaitFor<PopupThemeShop>("PopupThemeShop");
    ASSERT_NE(shop, nullptr);
    Step(2);
    EXPECT_EQ(shop->SelectedTab(), 0);
    EXPECT_TRUE(shop->IsNewIconShown(0));
    ScrollItemThemeShop* two = Row(*shop, 0, 2);
    ScrollItemThemeShop* three = Row(*shop, 0, 3);
    ScrollItemThemeShop* one = Row(*shop, 0, 1);
    ASSERT_TRUE(two && three && one);
    EXPECT_EQ(one->ButtonStatus(), ScrollItemThemeShop::STATUS_IN_USE);
    EXPECT_EQ(two->ButtonStatus(), ScrollItemThemeShop::STATUS_BUY);
    EXPECT_TRUE(two->IsConditionShown());
    EXPECT_NE(two->ConditionText().find("/" + std::to_string(bought.goal)), std::string::npos);
    EXPECT_EQ(three->ButtonStatus(), ScrollItemThemeShop::STATUS_UNLOCK);

    ASSERT_EQ(App().Tap(PathOf(two->Button(ScrollItemThemeShop::STATUS_BUY))), "");
    CloseNotice();
    EXPECT_TRUE(Theme::IsOpen(2));
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), INT(0));
    EXPECT_EQ(two->ButtonStatus(), ScrollItemThemeShop::STATUS_USE);

    ASSERT_EQ(App().Tap(PathOf(three->Button(ScrollItemThemeShop::STATUS_UNLOCK))), "");
    Step();
    EXPECT_TRUE(Theme::IsOpen(3));
    EXPECT_EQ(three->ButtonStatus(), ScrollItemThemeShop::STATUS_USE);
    EXPECT_FALSE(shop->IsNewIconShown(0)) << "nothing else waits to be unlocked";

    ASSERT_EQ(App().Tap(PathOf(three->Button(ScrollItemThemeShop::STATUS_USE))), "");
    Step();
    EXPECT_EQ(Theme::Card(), 3);
    EXPECT_EQ(three->ButtonStatus(), ScrollItemThemeShop::STATUS_IN_USE);
    EXPECT_EQ(one->ButtonStatus(), ScrollItemThemeShop::STATUS_USE);

    shop->ClickBack();
    ASSERT_TRUE(WaitGone("PopupThemeShop"));
    EXPECT_EQ(PopupThemeShop::Instance, nullptr);

    // A new stage deals the chosen cards.
    Menu::Instance->GameStart(1);
    ASSERT_TRUE(StepUntil([] { return CardObj::ThemeID == 3; }, 600))
        << "the table's cards are theme " << CardObj::ThemeID;
}

}  // namespace
}  // namespace popups_test
