// The building popups: the description of a building, the buy rules and their refusals, the
// states the popup shows and the back key on a finished building.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Clock.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/popups/BuildingInfo.h"
#include "progress/popups/PopupBuildingInfo.h"
#include "ui/PopupOK.h"

namespace {

class BuildingPopup : public ::testing::Test {
protected:
    void SetUp() override {
        app = town_test::OpenTown("2026-12-23T10:00:00");
        Item::mOnShortage = [this](const Item::Shortage& _s) { shortages.push_back(_s.textId); };
    }
    void TearDown() override { Item::mOnShortage = nullptr; }
    PopupBuildingInfo* Open(int _id) {
        closed = false;
        auto* popup = PopupBuildingInfo::Open(_id, [this] { closed = true; });
        app->Step(30);
        return popup;
    }
    std::unique_ptr<testing_support::TestApp> app;
    std::vector<int32_t> shortages;
    bool closed = false;
};

}  // namespace

TEST(BuildingInfo, DescribesTheCycleInMinutesUnderAnHourElseInHours) {
    EXPECT_EQ(BuildingInfo::CycleText(45 * 60), "45m");
    EXPECT_EQ(BuildingInfo::CycleText(2 * 3600), "2h");
    EXPECT_EQ(BuildingInfo::CycleText(90 * 60), "1h");
    EXPECT_EQ(BuildingInfo::CycleText(59), "0m");
    EXPECT_EQ(BuildingInfo::PictureIndex(1), 0);
    EXPECT_EQ(BuildingInfo::PictureIndex(32), 31);
    EXPECT_EQ(BuildingInfo::PictureIndex(101), BuildingInfo::DECO_SINDEX);
}

TEST(BuildingInfo, ADecorationNamesItsBonusAHouseItsCycle) {
    Building::Book deco;
    deco.id = 101;
    deco.collect_time_decrease = 2;
    EXPECT_EQ(BuildingInfo::Description(deco, 0), Localize::Get(TextId::DECO_TIME_DECREASE) + " 2%");
    deco.collect_gold_increase = 5;
    EXPECT_EQ(BuildingInfo::Description(deco, 0), Localize::Get(TextId::DECO_GOLD_INCREASE) + " 5%");
    Building::Book house;
    house.id = 1;
    EXPECT_EQ(BuildingInfo::Description(house, 45 * 60), Localize::Format(TextId::HOUSE_PRODUCTION, "45m"));
}

TEST(BuildingInfo, TheRefusalOfAMissingBuildingIsInThePlayersLanguage) {
    const char* const expected[5] = {"Build the required building first.", "필요건물을 먼저 건설하세요.",
                                     nullptr, nullptr, nullptr};
    for (size_t i = 0; i < Localize::ARR_LANGUAGE.size(); ++i) {
        const auto& texts = Localize::GetBooks(Localize::ARR_LANGUAGE[i]);
        ASSERT_TRUE(texts.count(TextId::NEED_BUILDING_FIRST)) << Localize::ARR_CODE[i];
        const std::string& text = texts.at(TextId::NEED_BUILDING_FIRST);
        EXPECT_FALSE(text.empty());
        if (expected[i] != nullptr) {
            EXPECT_EQ(text, expected[i]);
        }
        if (i != 1) {
            EXPECT_NE(text, expected[1]) << "only the Korean text is Korean: " << Localize::ARR_CODE[i];
        }
        Localize::ClearBook();
    }
    Localize::GetBooks(SystemLanguage::English);
}

TEST_F(BuildingPopup, AHouseWhoseNeededBuildingIsNotBuiltRefusesThePurchase) {
    Item::AddCount(eITEM_TYPE::gold, 10000, false);
    Item::AddCount(eITEM_TYPE::ticket, 10, false);
    Building::SetStatus(2, eBUILDING_STATUS::for_sale);
    Building::SetStatus(101, eBUILDING_STATUS::for_sale);
    auto* popup = Open(2);
    EXPECT_EQ(popup->ButtonState(), 0);
    popup->ClickNext();
    app->Step(30);
    auto* notice = static_cast<PopupOK*>(Popup::Find("PopupOK"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsActiveSelf());
    EXPECT_EQ(notice->Message(), Localize::Get(TextId::NEED_BUILDING_FIRST));
    EXPECT_EQ(Building::GetStatus(2), eBUILDING_STATUS::for_sale);
    EXPECT_FALSE(closed);
    notice->ClickBack();
    app->Step(30);

    // Once the needed decoration is finished, the same purchase goes through.
    Building::SetStatus(101, eBUILDING_STATUS::build_complete);
    popup->ClickNext();
    app->Step(30);
    EXPECT_EQ(Building::GetStatus(2), eBUILDING_STATUS::build);
    EXPECT_TRUE(closed);
}

TEST_F(BuildingPopup, ShortOfGoldAndTicketsOnlyTheGoldIsReported) {
    auto* popup = Open(1);
    popup->ClickNext();
    ASSERT_EQ(shortages.size(), 1u);
    EXPECT_EQ(shortages[0], Item::SHORTAGE_TEXT_ID);  // the gold message
    Item::AddCount(eITEM_TYPE::gold, 200, false);
    popup->ClickNext();
    ASSERT_EQ(shortages.size(), 2u);
    EXPECT_EQ(shortages[1], Item::SHORTAGE_TEXT_ID + 2);  // then the ticket message
    Item::AddCount(eITEM_TYPE::ticket, 1, false);
    popup->ClickNext();
    app->Step(30);
    EXPECT_EQ(Building::GetStatus(1), eBUILDING_STATUS::build);
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), INT(0));
    EXPECT_EQ(Item::Get(eITEM_TYPE::ticket), INT(0));
}

TEST_F(BuildingPopup, TheConstructionPanelTurnsToTheFinishedOneByItself) {
    Item::AddCount(eITEM_TYPE::gold, 200, false);
    Item::AddCount(eITEM_TYPE::ticket, 1, false);
    Building::StartBuild(1);
    auto* popup = Open(1);
    EXPECT_EQ(popup->ButtonState(), 1);
    EXPECT_TRUE(popup->IsInfoShown(PopupBuildingInfo::INFO_BUILD));
    EXPECT_TRUE(popup->IsButtonGroupShown(PopupBuildingInfo::BUTTON_FINISH));
    engine::Clock::Main().AdvanceLocal(10);
    app->Step(70);
    EXPECT_EQ(popup->ButtonState(), 2);
    EXPECT_TRUE(popup->IsInfoShown(PopupBuildingInfo::INFO_FINISHED));
    ASSERT_NE(popup->GetTutorialObj(), nullptr);
    EXPECT_EQ(popup->GetTutorialObj()->Name(), "Confirm");
    // The back key on a finished building confirms it instead of merely closing.
    ASSERT_EQ(Building::GetStatus(1), eBUILDING_STATUS::build_complete);
    popup->ClickBack();
    app->Step(30);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Building::GetStatus(1), eBUILDING_STATUS::build_complete)
        << "the town shows the unveiling next";
}

TEST_F(BuildingPopup, FinishingAtOnceCostsRubiesAndWaitsForThem) {
    EXPECT_EQ(Building::GetBuildCompleteRuby(Building::GetBook(1)), 0)
        << "the first house is finished for free";
    Building::StartBuild(2);
    auto* popup = Open(2);
    const int price = Building::GetBuildCompleteRuby(Building::GetBook(2));
    ASSERT_GT(price, 0);
    popup->ClickNext();
    EXPECT_EQ(shortages.size(), 1u);
    EXPECT_EQ(Building::GetStatus(2), eBUILDING_STATUS::build);
    EXPECT_FALSE(closed) << "the popup stays open";
    Item::AddCount(eITEM_TYPE::ruby, price, false);
    popup->ClickNext();
    app->Step(30);
    EXPECT_EQ(Building::GetStatus(2), eBUILDING_STATUS::build_complete);
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), INT(0));
    EXPECT_TRUE(closed);
}

TEST_F(BuildingPopup, TheProductionPanelOffersTheGoldWhenTheCycleEnds) {
    Building::SetStatus(1, eBUILDING_STATUS::build_complete);
    Building::StartCollect(1);
    auto* popup = Open(1);
    EXPECT_EQ(popup->ButtonState(), 3);
    engine::Clock::Main().AdvanceLocal(Building::GetCollectTime(1));
    app->Step(70);
    EXPECT_EQ(popup->ButtonState(), 4);
    EXPECT_TRUE(popup->IsButtonGroupShown(PopupBuildingInfo::BUTTON_COLLECT));
    const INT gold = Item::Get(eITEM_TYPE::gold);
    popup->ClickNext();
    app->Step(30);
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), gold + INT(Building::GetCollectGold(1)));
    EXPECT_EQ(Building::GetStatus(1), eBUILDING_STATUS::gathering);
}
