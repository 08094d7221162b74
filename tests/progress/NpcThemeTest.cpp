// Townsfolk arriving and their missions, themes owned and used.
#include "ProgressFixture.h"

namespace {

using NpcTest = ProgressFixture;

// Brings townsfolk and themes to their conditions by setting building states and achievement
// counts directly, then checks what opens, who holds a mission and what survives a reload. A
// resident counts as arrived as soon as the house is in use. A guest first stays at OPEN_MET,
// until SetOpenStatus records that the arrival was shown. Goals are tested at one below and at the
// exact value.
TEST_F(NpcTest, ResidentsArriveWithTheirHouseAndGuestsWithTheirAchievement) {
    const auto resident = Npc::GetBook(2);
    ASSERT_EQ(resident.eopen_type, eNPC_OPEN_TYPE::building);
    EXPECT_EQ(Npc::GetOpenStatus(2), Npc::OPEN_NONE);
    Building::SetStatus(resident.open_goal, eBUILDING_STATUS::gathering);
    EXPECT_EQ(Npc::GetOpenStatus(2), Npc::OPEN_ARRIVED);

    int guest = 0;
    for (int id = 1; id <= Npc::MAX_BOOK_CNT() && guest == 0; ++id) {
        if (Npc::GetBook(id).eopen_type == eNPC_OPEN_TYPE::win) guest = id;
    }
    // Guests are expected above id 32; the check also fails if no guest with a win goal was found,
    // as guest would still be 0.
    ASSERT_GT(guest, 32);
    const int goal = Npc::GetBook(guest).open_goal;
    Achievement::SetProgress(eACHIEVEMENT_TYPE::win, INT(goal - 1));
    EXPECT_EQ(Npc::GetOpenStatus(guest), Npc::OPEN_NONE);
    Achievement::SetProgress(eACHIEVEMENT_TYPE::win, INT(goal));
    EXPECT_EQ(Npc::GetOpenStatus(guest), Npc::OPEN_MET);
    EXPECT_EQ(Npc::GetOpenStatus(guest), Npc::OPEN_MET) << "until the town shows the arrival";
    // Resident 2 has already arrived and must not be listed beside the waiting guest.
    EXPECT_EQ(Npc::GetOpenList(1), std::vector<int>{guest});
    Npc::SetOpenStatus(guest, Npc::OPEN_ARRIVED);
    EXPECT_EQ(Npc::GetOpenStatus(guest), Npc::OPEN_ARRIVED);
}

TEST_F(NpcTest, NormalMissionIsClaimableAtThirtyMinutesAndNotBefore) {
    // Puts three residents in town, so that the fixed first holder can later be told from a free
    // choice.
    for (int id : {2, 3, 4}) Building::SetStatus(Npc::GetBook(id).open_goal, eBUILDING_STATUS::gathering);
    Npc::CheckMission();
    EXPECT_EQ(Npc::GetOwnerMission(0), 2) << "the tutorial's townsperson first";
    // Slot 0 is the normal mission and slot 1 the special one; an owner of 0 means nobody holds
    // it.
    EXPECT_EQ(Npc::GetOwnerMission(1), 0) << "no special guest in town";
    const int gift = Npc::GetMission(0);
    EXPECT_TRUE(gift >= 1 && gift <= 3);

    // 29 * 60 + 59 is 1799 of the 1800 seconds, so one second has to remain.
    Advance(29 * 60 + 59);
    EXPECT_EQ(Npc::GetMissionRemainTime(0), 1);
    Advance(1);
    EXPECT_EQ(Npc::GetMissionRemainTime(0), 0);

    Tutorial::SetComplete(eTUTORIAL_TYPE::npc_normal, true);
    std::set<int> holders;
    // Sixty restarts give each of the three residents ample chance to be picked, as the check
    // needs all of them to appear.
    for (int i = 0; i < 60; ++i) {
        Npc::StartMission(0);
        holders.insert(Npc::GetOwnerMission(0));
    }
    EXPECT_EQ(holders, (std::set<int>{2, 3, 4})) << "then anyone in town but the mayor";
    // Every restart sets the timer anew and the clock has not moved since, so the full waiting
    // time is left.
    EXPECT_EQ(Npc::GetMissionRemainTime(0), Npc::ARR_MISSION_COOLTIME_SEC[0]);
}

TEST_F(NpcTest, CardTableLinesComeInTurnFromTheNextResidentToCome) {
    std::string text;
    const int speaker = Npc::GetInGameScript(text);
    EXPECT_EQ(speaker, 1);
    const auto lines = Npc::GetTownScripts(Npc::GetBook(1));
    EXPECT_EQ(lines.size(), 3u);
    std::vector<std::string> said{text};
    for (int i = 0; i < 3; ++i) {
        Npc::GetInGameScript(text);
        said.push_back(text);
    }
    EXPECT_NE(said[0], said[1]);
    // The speaker has three lines, so the fourth call comes round to the first again.
    EXPECT_EQ(said[0], said[3]);
    EXPECT_FALSE(Npc::GetName(1).empty());
}

TEST_F(NpcTest, RecordKeepsArrivalsAndMissions) {
    Building::SetStatus(Npc::GetBook(2).open_goal, eBUILDING_STATUS::gathering);
    Npc::CheckMission();
    Npc::Save();
    ForgetModules();
    // The clock moves while nothing is loaded. Of the 1800 seconds, 600 pass and 1200 must remain,
    // so the record has to keep a point in time and not a countdown.
    Advance(600);
    EXPECT_EQ(Npc::GetOwnerMission(0), 2);
    EXPECT_EQ(Npc::GetMissionRemainTime(0), 1200) << "missions run while the game is closed";
}

using ThemeTest = ProgressFixture;

// Card and board themes are chosen independently, with ids 1 and 101 as their defaults. Choosing
// another card leaves the old one open and the board untouched, and the reverse holds for the
// card.
TEST_F(ThemeTest, NewPlayerUsesTheDefaultsAndSelectingSwapsOnlyItsKind) {
    EXPECT_EQ(Theme::Card(), 1);
    EXPECT_EQ(Theme::Board(), 101);
    EXPECT_TRUE(Theme::IsOpen(1));
    EXPECT_TRUE(Theme::IsOpen(101));
    for (int id : Theme::GetList(eTHEME_TYPE::card)) {
        if (id != 1) {
            EXPECT_FALSE(Theme::IsOpen(id)) << id;
        }
    }

    Theme::SetOpen(3, true);
    Theme::SetCard(3);
    EXPECT_EQ(Theme::Card(), 3);
    EXPECT_TRUE(Theme::IsOpen(1));
    Theme::SetOpen(102, true);
    Theme::SetBoard(102);
    EXPECT_EQ(Theme::Board(), 102);
    EXPECT_EQ(Theme::Card(), 3);
    Theme::Save();
    ForgetModules();
    EXPECT_EQ(Theme::Card(), 3);
    EXPECT_EQ(Theme::Board(), 102);
}

TEST_F(ThemeTest, UnlockProgressIsCappedAndAlreadyOwnedThemesAreNotOffered) {
    int winTheme = 0;
    for (int id : Theme::GetList(eTHEME_TYPE::card)) {
        if (Theme::GetBook(id).etheme_open == eTHEME_OPEN_TYPE::win && winTheme == 0) winTheme = id;
    }
    ASSERT_GT(winTheme, 0);
    const int goal = Theme::GetBook(winTheme).goal;
    Achievement::SetProgress(eACHIEVEMENT_TYPE::win, INT(goal - 1));
    EXPECT_EQ(Theme::GetProgress(winTheme), goal - 1);
    EXPECT_FALSE(Theme::IsCompleteUnlockCondition(winTheme));
    Achievement::SetProgress(eACHIEVEMENT_TYPE::win, INT(goal * 3));
    // Progress stops at the goal: with a goal of 10, 30 wins still read as 10.
    EXPECT_EQ(Theme::GetProgress(winTheme), goal);
    EXPECT_TRUE(Theme::IsCompleteUnlockCondition(winTheme));
    EXPECT_EQ(Theme::GetCompleteUnolockID(), winTheme);
    Theme::SetOpen(winTheme, true);
    // Just the opened theme is ruled out, because at three times the goal another theme may be
    // waiting as well.
    EXPECT_NE(Theme::GetCompleteUnolockID(), winTheme);
}

TEST_F(ThemeTest, NumeralColoursFollowTheCardTheme) {
    // Channels are 8-bit values scaled to the range 0 to 1 and compared for equality.
    const Theme::Color red{237 / 255.f, 43 / 255.f, 43 / 255.f, 1};
    const Theme::Color white{1, 1, 1, 1};
    const Theme::Color black{0, 0, 0, 1};
    EXPECT_EQ(Theme::GetCardColor(1, 0), red);
    EXPECT_EQ(Theme::GetCardColor(1, 1), black);
    EXPECT_EQ(Theme::GetCardColor(2, 0), white);
    EXPECT_EQ(Theme::GetCardColor(4, 0), red);
    // Themes 1 and 4 share the red at index 0 but differ at index 1, black against white, so both
    // indexes need checking.
    EXPECT_EQ(Theme::GetCardColor(4, 1), white);
}

}  // namespace
