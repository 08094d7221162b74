// The general popups, driven by tapping their real buttons and pressing the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "save/User.h"
#include "save/UtilTime.h"
#include "ui/PopupIndicator.h"
#include "ui/PopupOK.h"
#include "ui/PopupYesNo.h"
#include "ui/UITextFont.h"
#include "ui/UiTextId.h"
#include "ui/popups/PopupExit.h"
#include "ui/popups/PopupHowToPlay.h"
#include "ui/popups/PopupReview.h"
#include "ui/popups/PopupStats.h"

using ui_test::UiTest;

namespace {

class GeneralPopups : public UiTest {
protected:
    void TearDown() override { engine::Platform::SetUrlOpener(nullptr); }

    std::string Tap(const std::string& _popup, const std::string& _button) {
        return mApp.Tap(PanelPath(_popup) + _button);
    }
};

}  // namespace

TEST_F(GeneralPopups, YesRunsOnlyYesAndNoOrBackRunOnlyNo) {
    struct Case {
        const char* name;
        bool useBackKey;
        const char* button;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"yes button", false, "Yes", {"yes"}},
        {"no button", false, "No", {"no"}},
        {"back key", true, "", {"no"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> heard;
        auto* popup = Popup::Make<PopupYesNo>("PopupYesNo");
        popup->Show(
            "Really?", [&] { heard.push_back("yes"); }, [&] { heard.push_back("no"); });
        EXPECT_EQ(popup->Message(), "Really?");
        Settle();
        if (c.useBackKey) {
            mApp.Back();
        } else {
            ASSERT_EQ(Tap("PopupYesNo", c.button), "") << c.name;
        }
        Settle(10);
        EXPECT_EQ(heard, c.expected) << c.name;
        EXPECT_FALSE(Popup::IsShowing()) << c.name;
    }
}

TEST_F(GeneralPopups, YesWithoutHidingCallsYesAndStays) {
    int yes = 0, no = 0;
    auto* popup = Popup::Make<PopupYesNo>("PopupYesNo");
    popup->IsClickHide = false;
    popup->Show(
        "Again?", [&] { ++yes; }, [&] { ++no; });
    popup->ClickNext();  // still growing: the lock holds it back
    EXPECT_EQ(yes, 0);
    Settle();
    ASSERT_EQ(Tap("PopupYesNo", "Yes"), "");
    ASSERT_EQ(Tap("PopupYesNo", "Yes"), "");
    EXPECT_EQ(yes, 2);
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(popup->IsActiveSelf());
}

TEST_F(GeneralPopups, OkThatDoesNotHideCallsItsCallbackOnEveryPress) {
    int calls = 0;
    auto* popup = Popup::Make<PopupOK>("PopupOK");
    popup->Show(false, "Update needed", [&] { ++calls; });
    Settle();
    ASSERT_EQ(Tap("PopupOK", "OK"), "");
    mApp.Back();
    popup->ClickNext();
    Settle(10);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(popup->IsActiveSelf());

    // The ordinary message closes with its button and then reports once.
    popup->Show("Saved", [&] { calls += 10; });
    Settle();
    ASSERT_EQ(Tap("PopupOK", "OK"), "");
    Settle(10);
    EXPECT_EQ(calls, 13);
    EXPECT_FALSE(Popup::IsShowing());
}

TEST_F(GeneralPopups, ExitQuitsOnYesAndClosesOnNo) {
    engine::Platform::ClearQuitRequest();
    Popup::Make<PopupExit>("PopupExit")->Show(false, nullptr);
    ASSERT_EQ(Tap("PopupExit", "No"), "");
    Settle();
    EXPECT_FALSE(engine::Platform::QuitRequested());
    EXPECT_FALSE(Popup::IsShowing());
    Popup::Make<PopupExit>("PopupExit")->Show(false, nullptr);
    ASSERT_EQ(Tap("PopupExit", "Yes"), "");
    EXPECT_TRUE(engine::Platform::QuitRequested());
    engine::Platform::ClearQuitRequest();
}

TEST_F(GeneralPopups, IndicatorIgnoresTouchesAndBackForFifteenSeconds) {
    int dismissed = 0;
    auto* indicator = PopupIndicator::Instance();
    indicator->SetOnClick([&] { ++dismissed; });
    indicator->Show();
    EXPECT_TRUE(PopupIndicator::IsShowing());
    mApp.Step(60 * 10);
    indicator->Show();  // already up: the time is not reset
    EXPECT_NEAR(indicator->TimeShown(), 10.f, 0.05f);
    mApp.Step(60 * 4);
    mApp.Back();
    ASSERT_EQ(Tap("PopupIndicator", "Touch"), "");
    EXPECT_TRUE(PopupIndicator::IsShowing()) << "still inside the 15 s";
    EXPECT_EQ(dismissed, 0);
    mApp.Step(60);
    ASSERT_EQ(Tap("PopupIndicator", "Touch"), "");
    EXPECT_FALSE(PopupIndicator::IsShowing());
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(Popup::IsShowing());
    EXPECT_EQ(PopupIndicator::Instance(), indicator) << "kept for the next operation";
}

TEST_F(GeneralPopups, IndicatorHiddenByItsOperationRunsNoDismissal) {
    int dismissed = 0;
    auto* indicator = PopupIndicator::Instance();
    indicator->SetOnClick([&] { ++dismissed; });
    indicator->Show();
    mApp.Step(30);
    indicator->Hide();
    EXPECT_FALSE(PopupIndicator::IsShowing());
    EXPECT_FALSE(indicator->IsActiveSelf());
    EXPECT_EQ(dismissed, 0);
}

TEST_F(GeneralPopups, ThreeStarsCloseTheReviewWithoutTheStoreAndFourOpenIt) {
    for (int stars : {3, 4, 5}) {
        std::vector<std::string> opened;
        engine::Platform::SetUrlOpener([&](const std::string& _url) {
            opened.push_back(_url);
            return true;
        });
        User::SetIsReview(false);
        auto* review = Popup::Make<PopupReview>("PopupReview");
        review->Show();
        Settle();
        ASSERT_EQ(Tap("PopupReview", "Star" + std::to_string(stars)), "") << stars;
        EXPECT_TRUE(review->IsStarLit(stars - 1));
        EXPECT_FALSE(review->IsStarLit(stars));
        mApp.Step(40);
        EXPECT_FALSE(Popup::IsShowing()) << stars << " stars close it";
        EXPECT_EQ(opened.size(), stars > 3 ? 1u : 0u) << stars;
        if (!opened.empty()) {
            EXPECT_NE(opened[0].find("details?id="), std::string::npos) << opened[0];
        }
        EXPECT_TRUE(User::IsReview()) << "never asked again";
    }
}

TEST_F(GeneralPopups, RulesBookWrapsAtBothEndsAndShowsEachPage) {
    auto* book = Popup::Make<PopupHowToPlay>("PopupHowToPlay");
    book->Show();
    Settle();
    const std::string page = PanelPath("PopupHowToPlay") + "PagePill/Page";
    EXPECT_EQ(mApp.Find(page)->DisplayText(), "1/5");
    ASSERT_EQ(Tap("PopupHowToPlay", "Prev"), "");
    EXPECT_EQ(book->CurrentPage(), 4);
    EXPECT_EQ(mApp.Find(page)->DisplayText(), "5/5");
    const auto* description = mApp.Find(PanelPath("PopupHowToPlay") + "Scroll/Content/Description");
    EXPECT_EQ(description->DisplayText(), Localize::Get(TextId::RULES_PAGE_LAST));
    EXPECT_TRUE(mApp.Find(PanelPath("PopupHowToPlay") + "Scroll/Content/Page5")->IsActiveSelf());
    EXPECT_FALSE(mApp.Find(PanelPath("PopupHowToPlay") + "Scroll/Content/Page1")->IsActiveSelf());
    ASSERT_EQ(Tap("PopupHowToPlay", "Next"), "");
    EXPECT_EQ(book->CurrentPage(), 0);
    for (int i = 1; i < PopupHowToPlay::MAX_PAGE_CNT; ++i) ASSERT_EQ(Tap("PopupHowToPlay", "Next"), "");
    EXPECT_EQ(mApp.Find(page)->DisplayText(), "5/5");
    ASSERT_EQ(Tap("PopupHowToPlay", "Close"), "");
    Settle(10);
    EXPECT_FALSE(Popup::IsShowing());
}

TEST_F(GeneralPopups, ANewPlayersStatisticsShowADashAndZeros) {
    Popup::Make<PopupStats>("PopupStats")->Show();
    Settle();
    const std::string values = mApp.Find(PanelPath("PopupStats") + "Table/Values")->DisplayText();
    EXPECT_EQ(values, "0\n0\n-\n0\n0\n0\n0\n0/30\n0\n0\n0%\n0%\n0\n0");
    const std::string names = mApp.Find(PanelPath("PopupStats") + "Table/Names")->DisplayText();
    EXPECT_EQ(names.substr(0, names.find('\n')), Localize::Get(TextId::STATS_LABEL_FIRST));
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 13);
}

TEST_F(GeneralPopups, TheRulesBookListsTheKeysInEveryLanguageOnThePageOfMoves) {
    const std::string description = PanelPath("PopupHowToPlay") + "Scroll/Content/Description";
    for (const auto lang : Localize::ARR_LANGUAGE) {
        SCOPED_TRACE(Localize::CodeOf(lang));
        Localize::ApplyLanguage(lang);
        auto* book = Popup::Make<PopupHowToPlay>("PopupHowToPlay");
        book->Show();
        Settle();
        // The arrow keys turn the pages, as the arrow buttons do.
        ASSERT_EQ(mApp.Script("key right right right"), "");
        ASSERT_EQ(book->CurrentPage(), PopupHowToPlay::KEYS_PAGE);
        const std::string text = mApp.Find(description)->DisplayText();
        EXPECT_EQ(text.rfind(Localize::Get(TextId::RULES_PAGE_FIRST + PopupHowToPlay::KEYS_PAGE), 0), 0u);
        for (const std::string& part :
             {Localize::Get(TextId::KEYS_TITLE),
              Localize::Format(TextId::KEYS_LINE, "Ctrl+Z / U", Localize::Get(TextId::ITEM_NAME_FIRST + 5)),
              Localize::Format(TextId::KEYS_LINE, Localize::Get(TextId::KEYS_WHEEL),
                               Localize::Get(TextId::KEYS_SCROLL)),
              std::string("F11 / Alt+Enter"), std::string("Space / D")}) {
            EXPECT_NE(text.find(part), std::string::npos) << part;
        }
        ASSERT_EQ(mApp.Script("key right"), "");
        EXPECT_EQ(mApp.Find(description)->DisplayText().find(Localize::Get(TextId::KEYS_TITLE)),
                  std::string::npos)
            << "on the moves' page only";
        book->Hide(false);
        Settle();
    }
    Localize::ApplyLanguage(SystemLanguage::English);
}

// The second tab: each draw mode's games, wins, best time and fewest moves, a dash before its first win.
TEST_F(GeneralPopups, TheStatisticsByDrawModeShowEachModesBest) {
    User::Clear();
    User::AddModePlay(1);
    User::AddModePlay(1);
    User::AddModeWin(1, 125, 88);
    User::AddModePlay(0);
    Popup::Make<PopupStats>("PopupStats")->Show();
    Settle();
    const std::string tabs = PanelPath("PopupStats");
    EXPECT_FALSE(mApp.Find(tabs + "Modes")->IsActiveSelf());
    ASSERT_EQ(Tap("PopupStats", "TabModes"), "");
    EXPECT_TRUE(mApp.Find(tabs + "Modes")->IsActiveSelf());
    EXPECT_FALSE(mApp.Find(tabs + "Table")->IsActiveSelf());
    EXPECT_EQ(mApp.Find(tabs + "Modes/DrawOne")->DisplayText(),
              Localize::Get(TextId::DRAW_ONE) + "\n1\n0\n-\n-");
    EXPECT_EQ(mApp.Find(tabs + "Modes/DrawThree")->DisplayText(),
              Localize::Get(TextId::DRAW_THREE) + "\n2\n1\n" + Util::SecToStr(125) + "\n88");
    ASSERT_EQ(Tap("PopupStats", "TabAll"), "");
    EXPECT_TRUE(mApp.Find(tabs + "Table")->IsActiveSelf());
}
