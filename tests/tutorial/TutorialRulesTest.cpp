// The tutorial's rules: the half-second tap guard, taps on a highlight, the back key, the house
// bought before its sequence, and text that runs over several pages.
#include <gtest/gtest.h>

#include <numeric>

#include "TutorialSteps.h"
#include "data/Localize.h"
#include "engine/Input.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/popups/PopupBuildingInfo.h"
#include "progress/popups/TutorialTargets.h"
#include "screens/Menu.h"
#include "screens/MenuBg.h"
#include "screens/StageItem.h"
#include "screens/StagePanel.h"
#include "screens/town/BuildingObj.h"
#include "ui/Popup.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"

using namespace tutorial_test;

namespace {

// A new player's first town: the prologue starts with the town's first check.
std::unique_ptr<testing_support::TestApp> NewPlayerTown() {
    auto app = tutorial_test::OpenTown("2026-01-05T09:00:00");
    EXPECT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::prologue, 120));
    return app;
}

// A player who has cleared stage 1, with the reward in hand, coming back to town.
std::unique_ptr<testing_support::TestApp> AfterFirstWin(const std::function<void()>& _more = {}) {
    return tutorial_test::OpenTown("2026-01-05T09:00:00", [_more] {
        Tutorial::SetComplete(eTUTORIAL_TYPE::prologue, true);
        Tutorial::SetComplete(eTUTORIAL_TYPE::how_to_play, true);
        Tutorial::SetComplete(eTUTORIAL_TYPE::game_result, true);
        Tutorial::Save();
        User::SetStage(2);
        User::Save();
        Item::AddCount(eITEM_TYPE::gold, 220, false);
        Item::AddCount(eITEM_TYPE::ticket, 1, false);
        Item::Save();
        if (_more) _more();
    });
}

// A field of _width characters per line and _lines lines, for the splitting rules alone.
std::function<bool(std::string_view)> Lines(size_t _width, size_t _lines) {
    return [_width, _lines](std::string_view _text) {
        size_t lines = 1, column = 0;
        for (size_t i = 0; i < _text.size(); ++i) {
            if ((static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) continue;
            if (_text[i] == '\n' || column == _width) {
                ++lines;
                column = _text[i] == '\n' ? 0 : 1;
            } else {
                ++column;
            }
        }
        return lines <= _lines;
    };
}

}  // namespace

TEST(TutorialRules, TapsWithinHalfASecondOfAStepAreIgnored) {
    auto app = NewPlayerTown();
    PopupTutorial* tut = Tut();
    ASSERT_NE(tut, nullptr);
    ASSERT_GE(tut->PageCount(), 2);
    TapScreen(*app);
    app->Step(2);
    EXPECT_EQ(tut->PageIndex(), 0) << "a tap in the first half second is taken for the last one";
    app->Step(GUARD_FRAMES);
    TapScreen(*app);
    app->Step(1);
    EXPECT_EQ(tut->PageIndex(), 1);
    // Pages turn at once; the guard is for a new step.
    TapScreen(*app);
    app->Step(1);
    EXPECT_EQ(tut->PageIndex(), 2);
    EXPECT_EQ(PopupTutorial::Step(), 1) << "the step waits for its last page";
}

TEST(TutorialRules, OnlyTheHighlightedObjectAnswersATap) {
    auto app = NewPlayerTown();
    ReadBox(*app);
    PopupTutorial* tut = Tut();
    ASSERT_NE(tut, nullptr);
    ASSERT_TRUE(tut->IsHighlighting());
    EXPECT_EQ(PopupTutorial::Step(), 2);
    EXPECT_FALSE(tut->IsBoxShown());
    EXPECT_TRUE(tut->Finger(PopupTutorial::FINGER_DOWN)->IsActiveSelf())
        << "the stage strip is pointed at from above";
    EXPECT_FALSE(tut->Finger(PopupTutorial::FINGER_UP)->IsActiveSelf());

    // Elsewhere nothing answers: not the town's buttons, not a house, not the screen.
    app->Step(GUARD_FRAMES);
    TapNode(*app, Menu::Instance->ButtonTheme());
    TapNode(*app, MenuBg::Instance->GetBuildingObj(1)->ButtonObj());
    TapScreen(*app);
    app->Step(10);
    EXPECT_EQ(Popup::Find("PopupThemeShop"), nullptr);
    EXPECT_EQ(Popup::Find("PopupBuildingInfo"), nullptr);
    EXPECT_EQ(PopupTutorial::Step(), 2);
    EXPECT_TRUE(tut->IsHighlighting());

    // The highlighted stage button does, and the table opens.
    StageItem* stage = static_cast<StageItem*>(StagePanel::Instance->GetTutorialObjs().front());
    EXPECT_EQ(TutorialTargets::Find(TutorialTargets::STAGE), StagePanel::Instance->GetTutorialObjs());
    EXPECT_EQ(stage->Stage, 1);
    TapNode(*app, stage->ButtonBg());
    ASSERT_TRUE(WaitFor(
        *app, [&] { return app->Engine().Scenes().ActiveSceneName() == "Game"; }, 60));
    EXPECT_FALSE(Tutorial::IsComplete(eTUTORIAL_TYPE::prologue)) << "the first win completes the prologue";
    EXPECT_NE(PopupTutorial::TutorialType(), eTUTORIAL_TYPE::prologue) << "the prologue left with the town";
    for (const std::string_view target :
         {TutorialTargets::STAGE, TutorialTargets::TOWN_BUILDINGS, TutorialTargets::THEME_BUTTON}) {
        EXPECT_FALSE(TutorialTargets::Has(target)) << target << " left with the town";
    }
}

TEST(TutorialRules, AHighlightedObjectTappedAtOnceIsNeverIgnored) {
    auto app = AfterFirstWin();
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::build, 120));
    ReadBox(*app);
    PopupTutorial* tut = Tut();
    ASSERT_TRUE(tut->IsHighlighting());
    BuildingObj* house = MenuBg::Instance->GetBuildingObj(1);
    TapNode(*app, house->ButtonObj());
    ASSERT_TRUE(WaitFor(
        *app, [&] { return tut->IsHighlighting(); }, 60))
        << "the buy button is pointed at";
    EXPECT_EQ(PopupTutorial::Step(), 3);
    // Two frames after the highlight appeared, far inside half a second.
    app->Step(2);
    TapNode(*app, PopupBuildingInfo::Instance->GetTutorialObj());
    app->Step(1);
    EXPECT_EQ(Building::GetStatus(1), eBUILDING_STATUS::build);
    EXPECT_EQ(PopupTutorial::Step(), 4);
}

TEST(TutorialRules, TheBackKeyIsATapUnlessAHighlightSwitchedTheTapOff) {
    auto app = NewPlayerTown();
    PopupTutorial* tut = Tut();
    app->Back();
    EXPECT_EQ(tut->PageIndex(), 0) << "the back key keeps the half-second guard too";
    app->Step(GUARD_FRAMES);
    app->Back();
    EXPECT_EQ(tut->PageIndex(), 1);
    while (tut->IsBoxShown()) {
        app->Back();
        app->Step(1);
    }
    ASSERT_TRUE(tut->IsHighlighting());
    EXPECT_FALSE(tut->IsTapEnabled());
    for (int i = 0; i < 3; ++i) {
        app->Step(GUARD_FRAMES);
        app->Back();
    }
    app->Step(10);
    EXPECT_TRUE(tut->IsHighlighting()) << "the back key does not skip a highlight";
    EXPECT_EQ(PopupTutorial::Step(), 2);
    EXPECT_EQ(Popup::Find("PopupExit"), nullptr) << "nor does it reach the town under the tutorial";
    EXPECT_EQ(app->Engine().Scenes().ActiveSceneName(), "Menu");
}

TEST(TutorialRules, APlayerWhoBoughtHouseOneFirstNeverSeesTheBuildSequence) {
    for (const auto status : {eBUILDING_STATUS::build, eBUILDING_STATUS::gathering}) {
        SCOPED_TRACE(static_cast<int>(status));
        auto app = AfterFirstWin([status] {
            Building::StartBuild(1);
            if (status == eBUILDING_STATUS::gathering) Building::StartCollect(1);
            Building::Save();
        });
        bool sawBuild = false;
        for (int i = 0; i < 240; ++i) {
            sawBuild = sawBuild || PopupTutorial::TutorialType() == eTUTORIAL_TYPE::build;
            app->Step();
        }
        EXPECT_FALSE(sawBuild);
        EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::build));
        // Still building, the next sequence shows how to finish; built, that is behind it too.
        EXPECT_EQ(PopupTutorial::TutorialType(),
                  status == eBUILDING_STATUS::build ? eTUTORIAL_TYPE::build_complete : eTUTORIAL_TYPE::none);
    }
}

TEST(TutorialRules, PagesSplitAtBlankLinesThenAtTheWordThatOverflows) {
    const auto fits = Lines(12, 2);
    EXPECT_EQ(PopupTutorial::SplitPages("", fits), std::vector<std::string>{});
    EXPECT_EQ(PopupTutorial::SplitPages("Hello there", fits), (std::vector<std::string>{"Hello there"}));
    EXPECT_EQ(PopupTutorial::SplitPages("One.\n\nTwo.\n\n\nThree.", fits),
              (std::vector<std::string>{"One.", "Two.", "Three."}));
    // 12 characters a line, two lines: the third line's word starts the next page whole.
    EXPECT_EQ(PopupTutorial::SplitPages("Gold and tickets build houses in town", fits),
              (std::vector<std::string>{"Gold and tickets build", "houses in town"}));
    // Without spaces the page ends before the character that overflowed.
    EXPECT_EQ(PopupTutorial::SplitPages("金币和票券可以用来盖房子我们回小镇去好好用上它们吧", fits),
              (std::vector<std::string>{"金币和票券可以用来盖房子我们回小镇去好好用上它们", "吧"}));
    // A word longer than a page is cut, and nothing is lost.
    const auto pages = PopupTutorial::SplitPages("Supercalifragilisticexpialidocious!", Lines(10, 1));
    EXPECT_EQ(std::accumulate(pages.begin(), pages.end(), std::string()),
              "Supercalifragilisticexpialidocious!");
    for (const auto& page : pages) EXPECT_TRUE(Lines(10, 1)(page)) << page;
}

TEST(TutorialRules, LongTextShowsPageByPageInTheBoxAndTheStepWaitsForTheLast) {
    auto app = NewPlayerTown();
    PopupTutorial* tut = Tut();
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "Every house starts with one brave stage, and every stage with one card. ";
    const auto pages = tut->PagesFor(text);
    ASSERT_GE(pages.size(), 3u);
    UITextFont* field = tut->TextMsg();
    std::string joined;
    for (const auto& page : pages) {
        field->SetText(page);
        EXPECT_LE(field->PreferredSize().y, field->Size().y) << page;
        joined += page + " ";
    }
    EXPECT_EQ(joined, text) << "the pages hold the whole text, word for word";

    // Every tutorial text in every language fits its box page by page, and a text's pages come
    // one tap at a time before the step moves on.
    for (const auto lang : Localize::ARR_LANGUAGE) {
        const auto& texts = Localize::GetBooks(lang);
        for (int type = 1; type < Tutorial::MAX_CNT; ++type)
            for (int step : {1, 3, 5}) {
                const auto row = Tutorial::GetBook(static_cast<eTUTORIAL_TYPE>(type), step);
                if (row.etype == eTUTORIAL_TYPE::none) continue;
                ASSERT_EQ(texts.count(row.description), 1u) << row.description;
                for (const auto& page : tut->PagesFor(texts.at(row.description))) {
                    field->SetText(page);
                    EXPECT_LE(field->PreferredSize().y, field->Size().y)
                        << Localize::CodeOf(lang) << ": " << page;
                }
            }
    }
    const int shown = tut->PageCount();
    ASSERT_GE(shown, 3);
    for (int page = 0; page < shown; ++page) {
        EXPECT_EQ(PopupTutorial::Step(), 1);
        EXPECT_EQ(tut->PageIndex(), page);
        app->Step(GUARD_FRAMES);
        TapScreen(*app);
        app->Step(1);
    }
    EXPECT_EQ(PopupTutorial::Step(), 2);
}

TEST(TutorialRules, EverySequenceSpeaksAndItsSpeakersLiveInTown) {
    testing_support::TestApp app;
    for (int type = 1; type < Tutorial::MAX_CNT; ++type) {
        const auto row = Tutorial::GetBook(static_cast<eTUTORIAL_TYPE>(type), 1);
        EXPECT_EQ(row.etype, static_cast<eTUTORIAL_TYPE>(type))
            << "sequence " << type << " has no first words";
        EXPECT_GE(row.npc, 1);
        EXPECT_LE(row.npc, Npc::MAX_BOOK_CNT());
    }
    for (int step : {3, 5}) EXPECT_EQ(Tutorial::GetBook(eTUTORIAL_TYPE::build_complete, step).step, step);
    EXPECT_EQ(Tutorial::GetBook(eTUTORIAL_TYPE::build, 2).etype, eTUTORIAL_TYPE::none)
        << "a highlight step has no box";
    EXPECT_EQ(Tutorial::MAX_BOOK_CNT(), Tutorial::MAX_CNT - 1);
}
