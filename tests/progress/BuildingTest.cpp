// Town buildings: the life of a building on the local clock, the need chain, production and prices.
#include "ProgressFixture.h"

namespace {

using S = eBUILDING_STATUS;

// Walks buildings through their states by moving the local clock and reading the status, since it
// is GetStatus that notices a finished timer. The read that notices still returns the old state
// and the next one returns the new, which is why many checks read twice. Houses go on to gather
// gold in cycles, while decorations stop at ready and improve what the houses yield. Buildings
// also wait for one another, so tests that need several must finish them in chain order.
class BuildingTest : public ProgressFixture {
protected:
    // Buys, waits out and shows a building, as the town does when the player sees it finished.
    static void Finish(int _id) {
        // The building must already be on offer, so whatever it needs has to be finished first.
        ASSERT_EQ(Building::GetStatus(_id), S::for_sale) << "building " << _id;
        Building::StartBuild(_id);
        Advance(Building::GetBook(_id).build_time);
        // This read notices the finished timer and still returns the old status, so its result is
        // dropped and the next one is checked.
        Building::GetStatus(_id);
        ASSERT_EQ(Building::GetStatus(_id), S::build_complete);
        // Decorations produce nothing and rest at ready; a house starts its first gathering cycle
        // instead.
        if (_id >= Building::DECO_START_ID) {
            Building::SetStatus(_id, S::ready);
        } else {
            Building::StartCollect(_id);
        }
    }
};

TEST_F(BuildingTest, HouseLivesFromSaleThroughBuildingToCollecting) {
    const auto house = Building::GetBook(1);
    EXPECT_EQ(Building::GetStatus(1), S::for_sale);

    Building::StartBuild(1);
    // One second short of the end, so the next second is the exact boundary.
    Advance(house.build_time - 1);
    EXPECT_EQ(Building::GetStatus(1), S::build);
    Advance(1);
    EXPECT_EQ(Building::GetStatus(1), S::build) << "the call that notices the timer reports the old status";
    EXPECT_EQ(Building::GetStatus(1), S::build_complete);
    EXPECT_EQ(Building::GetStatus(1), S::build_complete) << "only the player's look moves it on";

    Building::StartCollect(1);
    Advance(Building::GetCollectTime(1) - 1);
    EXPECT_EQ(Building::GetStatus(1), S::gathering);
    Advance(1);
    EXPECT_EQ(Building::GetStatus(1), S::gathering);
    EXPECT_EQ(Building::GetStatus(1), S::gathering_complete);

    const INT before = Item::Get(eITEM_TYPE::gold);
    // The return value is the gold that was added to the balance. No decoration stands yet, so it
    // equals the plain figure in the book.
    EXPECT_EQ(Building::FinishCollect(1), house.collect_gold);
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), before + house.collect_gold);
    EXPECT_EQ(Building::GetStatus(1), S::gathering) << "collecting starts the next cycle";
}

TEST_F(BuildingTest, ReadyHouseStartsItsFirstCycleOnTheNextLook) {
    Finish(1);
    Building::SetStatus(1, S::ready);
    EXPECT_EQ(Building::GetStatus(1), S::ready);
    EXPECT_EQ(Building::GetStatus(1), S::gathering);
    // The cycle starts at the read that leaves ready, so no time spent in ready counts towards it.
    EXPECT_EQ(Building::GetElapsedTime(1), 0);
}

// The chain checked here runs from house 1 to a decoration to house 2. A link opens when the
// building before it has been looked at, not when its timer ends.
TEST_F(BuildingTest, EachBuildingIsOfferedOnlyOnceTheOneItNeedsIsFinished) {
    const int deco = Building::GetBook(2).need_building;
    ASSERT_GE(deco, Building::DECO_START_ID);
    ASSERT_EQ(Building::GetBook(deco).need_building, 1);

    EXPECT_EQ(Building::GetStatus(deco), S::none);
    Building::StartBuild(1);
    EXPECT_EQ(Building::GetStatus(deco), S::none) << "house 1 under construction";
    Advance(Building::GetBook(1).build_time);
    // Moves house 1 to build_complete, which is still not enough to put the decoration on sale.
    Building::GetStatus(1);
    EXPECT_EQ(Building::GetStatus(deco), S::none) << "house 1 built but not yet seen";
    Building::StartCollect(1);
    EXPECT_EQ(Building::GetStatus(deco), S::for_sale);
    EXPECT_EQ(Building::GetStatus(2), S::none);
    Finish(deco);
    EXPECT_EQ(Building::GetStatus(2), S::for_sale);
}

TEST_F(BuildingTest, DecorationsStayReadyAndNeverCountAsGoldReady) {
    Finish(1);
    Finish(Building::DECO_START_ID);
    Advance(7 * 24 * 3600);
    EXPECT_EQ(Building::GetStatus(Building::DECO_START_ID), S::ready);
    // Moves the house to gathering_complete; without this read the totals below would still find
    // it gathering.
    Building::GetStatus(1);
    // Starts at a value no count can have, so the call must have written the result.
    int count = -1;
    const INT gold = Building::GetCollectTotalGold(count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(gold, INT(Building::GetCollectGold(1)));
    Building::FinishCollectAll();
    EXPECT_EQ(Building::GetStatus(1), S::gathering);
    EXPECT_EQ(Building::GetStatus(Building::DECO_START_ID), S::ready);
    EXPECT_EQ(Building::GetHaveCount(eBUILDING_TYPE::house), 1);
    EXPECT_EQ(Building::GetHaveCount(eBUILDING_TYPE::deco), 1);
}

TEST_F(BuildingTest, DecorationTotalsAreRightAfterALoad) {
    int timeCut = 0, goldRise = 0;
    for (int id = 1; id <= 3; ++id) {
        Finish(id);
        // Decoration ids run beside the house ids: house 1 goes with DECO_START_ID and house 3
        // with DECO_START_ID + 2.
        const int deco = Building::DECO_START_ID + id - 1;
        Finish(deco);
        timeCut += Building::GetBook(deco).collect_time_decrease;
        goldRise += Building::GetBook(deco).collect_gold_increase;
    }
    ASSERT_GT(timeCut, 0);
    ASSERT_GT(goldRise, 0);
    Building::Save();

    // Drops the running totals, so the load has to work them out again from the saved buildings.
    ForgetModules();
    Building::Load();
    EXPECT_EQ(Building::TOTAL_COLLECT_TIME_DECREASE(), timeCut);
    EXPECT_EQ(Building::TOTAL_COLLECT_GOLD_INCREASE(), goldRise);
    const auto house = Building::GetBook(1);
    // The cut applies to half of the collect time, so even 100 percent leaves the other half. A
    // collect_time of 3600 with a cut of 10 gives 3600 - 1800 * 10 / 100 = 3420. The gold rise
    // applies to the full amount.
    EXPECT_EQ(Building::GetCollectTime(1), house.collect_time - (house.collect_time / 2) * timeCut / 100);
    EXPECT_EQ(Building::GetCollectGold(1), house.collect_gold + house.collect_gold * goldRise / 100);
}

TEST_F(BuildingTest, FinishingAtOnceCostsTenRubiesPerStartedTenMinutes) {
    int id = 0;
    for (int house = 2; house <= 32 && id == 0; ++house) {
        // The case with 1200 seconds left needs a longer build time than that; the search stops at
        // the first such house.
        if (Building::GetBook(house).build_time > 1200) id = house;
    }
    ASSERT_GT(id, 0);
    const auto book = Building::GetBook(id);
    Building::StartBuild(id);
    struct Case {
        int left;
        int rubies;
    };
    // The price is 10 * (left / 600 + 1) in whole numbers while time remains, so an exact multiple
    // already pays for the next block: 600 seconds cost 20 and 599 cost 10. At zero or below it is
    // free.
    for (const Case c : {Case{book.build_time, 10 * (book.build_time / 600 + 1)}, Case{1200, 30},
                         Case{600, 20}, Case{599, 10}, Case{1, 10}, Case{0, 0}, Case{-5, 0}}) {
        // Sets the clock from the fixed start time and not from the previous case, so the cases do
        // not add up. For a build of 1800 seconds with 600 left, it stands 1200 seconds after the
        // start. The widening to int64_t comes before the multiplication, which would overflow an
        // int.
        engine::Clock::Main().SetLocalTicks(engine::DateTime::ParseIso8601("2026-12-23T12:00:00")->ToTicks() +
                                            int64_t(book.build_time - c.left) * engine::TICKS_PER_SECOND);
        EXPECT_EQ(Building::GetBuildCompleteRuby(book), c.rubies) << c.left << " s left";
    }

    Building::StartBuild(1);
    EXPECT_EQ(Building::GetBuildCompleteRuby(Building::GetBook(1)), 0) << "the first house is always free";
}

TEST_F(BuildingTest, ClockSetBackMakesTimersLonger) {
    Building::StartBuild(1);
    Advance(-3600);
    EXPECT_EQ(Building::GetElapsedTime(1), -3600);
    // Makes up for the hour set back and then adds the build time, which lands exactly on the end
    // of the timer.
    Advance(3600 + Building::GetBook(1).build_time);
    Building::GetStatus(1);
    EXPECT_EQ(Building::GetStatus(1), S::build_complete);
}

TEST_F(BuildingTest, StageRewardFactorFollowsTheFinishedHouses) {
    EXPECT_EQ(Building::GetStageRewardFactor(eITEM_TYPE::gold), 1) << "no house finished";
    for (int id = 1; id <= 4; ++id) {
        Finish(id);
        // House 4 is the last one needed, so the decoration that would follow it is left out.
        if (id < 4) Finish(Building::DECO_START_ID + id - 1);
    }
    ASSERT_EQ(Building::GetHaveCount(eBUILDING_TYPE::house), 4);
    const int factor = Building::GetBook(4).stage_gold_factor;
    EXPECT_GT(factor, 1);
    // The factor is that of house 4 alone, not a sum or product over the four houses, and it
    // leaves rubies at 1.
    EXPECT_EQ(Building::GetStageRewardFactor(eITEM_TYPE::gold), factor);
    EXPECT_EQ(Building::GetStageRewardFactor(eITEM_TYPE::ruby), 1);
}

TEST_F(BuildingTest, RecordRoundTripsAndADamagedRecordLeavesTheStartState) {
    Finish(1);
    Building::StartBuild(Building::DECO_START_ID);
    Building::Save();
    const std::string sealed = Building::SaveDataToString();

    ForgetModules();
    Building::Load();
    EXPECT_EQ(Building::GetStatus(1), S::gathering);
    EXPECT_EQ(Building::GetStatus(Building::DECO_START_ID), S::build);
    // Saving the loaded state must give the same text again, so nothing is lost or changed on the
    // way.
    EXPECT_EQ(Building::SaveDataToString(), sealed);

    // Swaps the last eight characters and keeps the length, so the text is refused for its
    // content, not its size.
    Building::StringToSaveData(sealed.substr(0, sealed.size() - 8) + "AAAAAAA=");
    EXPECT_EQ(Building::GetStatus(Building::DECO_START_ID), S::build)
        << "a text that does not open changes nothing";
}

}  // namespace
