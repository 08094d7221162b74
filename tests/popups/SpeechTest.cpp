// A townsperson's speech read page by page or timed out, the double-reward offer's two answers,
// and the doubled day-7 gift.
#include <string>

#include "engine/Texture.h"
#include "harness/Modules.h"
#include "harness/TempDir.h"
#include "harness/TestApp.h"
#include "popups/PopupFlow.h"
#include "progress/DailyBonus.h"
#include "progress/Npc.h"
#include "progress/popups/PopupDoubleMission.h"
#include "progress/popups/PopupDoubleReward.h"
#include "progress/popups/PopupNpcScript.h"

namespace popups_test {
namespace {

// Opens speech and reward popups directly in a settled town, then reads, taps or waits them out
// while counters record which callbacks ran. A timeout of 0 makes a speech wait for the reader,
// and a positive one lets it close by itself. PopupNpcScript::Instance points to the open speech
// and has to be null again once it closes, even when the whole game is torn down around it.
class SpeechFlow : public PopupFlow {
protected:
    void SetUp() override {
        Launch("2026-08-03T11:00:00");
        DismissDailyBonus();
        // A fatal failure in SetUp keeps the test body from running, so no speech is opened over a
        // town that has not settled.
        ASSERT_TRUE(SettleTown());
    }
    // The callback holds the raw pointer _closed, so the caller's counter must outlive the popup.
    // The speaker is fixed to townsperson 1.
    PopupNpcScript* Speak(const std::string& _text, float _timeout, int* _closed) {
        auto* speech = Popup::Make<PopupNpcScript>("PopupNpcScript");
        speech->Show(1, _text, _timeout, [_closed] { ++*_closed; });
        return speech;
    }
    static std::string Words(int _n) {
        std::string text;
        // The space goes before every word but the first, so the text has no stray space at either
        // end: 60 words make 60 * 7 + 59 = 479 characters.
        for (int i = 0; i < _n; ++i) text += (i ? " " : "") + std::string("lantern");
        return text;
    }
};

TEST_F(SpeechFlow, AOnePageSpeechClosesOnTheFirstTapAfterHalfASecond) {
    int closed = 0;
    PopupNpcScript* speech = Speak("Hello there!", 0, &closed);
    EXPECT_EQ(PopupNpcScript::Instance, speech);
    EXPECT_EQ(speech->PageCount(), 1);
    EXPECT_EQ(speech->NameText(), Npc::GetName(1));
    ASSERT_EQ(TapIn("PopupNpcScript", "Box"), "");
    Step(2);
    EXPECT_TRUE(speech->IsActiveSelf()) << "too soon: the tap is ignored";
    // Carries the speech past the half second in which taps are ignored, so that the same tap now
    // closes it.
    Step(30);
    ASSERT_EQ(TapIn("PopupNpcScript", "Box"), "");
    EXPECT_TRUE(WaitGone("PopupNpcScript"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PopupNpcScript::Instance, nullptr);
}

TEST_F(SpeechFlow, ALongSpeechNeedsATapPerPageAndTheBackKeyReadsOn) {
    int closed = 0;
    PopupNpcScript* speech = Speak(Words(60), 0, &closed);
    // The number of pages depends on how the text fits the box, so it is read from the popup; at
    // least two are needed for paging to be tested.
    const int pages = speech->PageCount();
    ASSERT_GE(pages, 2);
    // The pages together are the whole text, each starting where the last stopped.
    std::string joined;
    // One wait before the loop is enough: the later pages are turned without a further pause.
    Step(35);
    for (int page = 0; page < pages; ++page) {
        EXPECT_EQ(speech->PageIndex(), page);
        joined += speech->ScriptText();
        ASSERT_TRUE(speech->IsActiveSelf()) << "page " << page;
        // Even pages are turned by a tap and odd ones by the back key, so both ways must advance
        // by exactly one page. On the last page the same action closes the speech.
        if (page % 2 == 0) {
            ASSERT_EQ(TapIn("PopupNpcScript", "Box"), "");
        } else {
            App().Back();
            Step();
        }
    }
    // An exact match also proves that no space is lost or doubled where a page breaks.
    EXPECT_EQ(joined, Words(60));
    EXPECT_TRUE(WaitGone("PopupNpcScript"));
    EXPECT_EQ(closed, 1);
}

TEST_F(SpeechFlow, ATimedLineLetsTapsThroughAndClosesByItself) {
    int closed = 0;
    Speak("Good luck with this deal!", 3, &closed);
    // Sixty steps fall short of the three seconds, so the callback must not have run yet.
    Step(60);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(WaitGone("PopupNpcScript", 200));
    EXPECT_EQ(closed, 1);
}

// Builds its own TestApp instead of using SpeechFlow, because the game has to be destroyed in the
// middle of the test. Modules are forgotten before and after, so no static state passes between
// this run and its neighbours.
TEST(Speech, ASpeechOpenWhenTheGameQuitsLeavesNoSpeakerBehind) {
    testing_support::ForgetAllModules();
    // Declared outside the inner block so that the data folder outlives the app that uses it.
    testing_support::TempDir data;
    {
        testing_support::TestApp app(
            {.offscreen = false, .startGame = true, .dataDir = data.Path(), .clock = "2026-08-03T11:00:00"});
        app.Step(2);
        Popup::Make<PopupNpcScript>("PopupNpcScript")->Show(1, "Still talking.", 0, nullptr);
        app.Step(2);
        ASSERT_NE(PopupNpcScript::Instance, nullptr);
    }
    // The block above has destroyed the app with the speech still open, so its teardown, not a
    // tap, must have cleared the pointer.
    EXPECT_EQ(PopupNpcScript::Instance, nullptr) << "the next run would wait on a speech that is gone";
    testing_support::ForgetAllModules();
}

TEST_F(SpeechFlow, TheDoubleRewardOfferRunsExactlyOneOfItsAnswers) {
    for (const std::string answer : {"Yes", "No", "Close"}) {
        int yes = 0, no = 0;
        auto* offer = Popup::Make<PopupDoubleMission>("PopupDoubleMission");
        offer->Show(
            engine::SpriteStore::Get("Town/town#npc_33"), [&] { ++yes; }, [&] { ++no; });
        ASSERT_NE(WaitFor<PopupDoubleMission>("PopupDoubleMission"), nullptr);
        ASSERT_EQ(TapIn("PopupDoubleMission", answer), "");
        ASSERT_TRUE(WaitGone("PopupDoubleMission"));
        EXPECT_EQ(yes, answer == "Yes" ? 1 : 0) << answer;
        // Close counts as a refusal: it runs the No callback once, so no way out of the offer
        // leaves both unanswered.
        EXPECT_EQ(no, answer == "Yes" ? 0 : 1) << answer;
    }
}

TEST_F(SpeechFlow, TheDoubledDaySevenGiftShowsEachKindTwice) {
    std::map<eITEM_TYPE, int32_t> gift;
    DailyBonus::GetRewardInfo(7, gift);
    ASSERT_EQ(gift.size(), 3u);
    auto* doubled = Popup::Make<PopupDoubleReward>("PopupDoubleReward");
    // The popup is given the plain gift and does the doubling itself.
    doubled->Show(gift, nullptr);
    std::vector<std::string> expected;
    // Built in the map's key order, which the popup's texts must follow too: a count of 3 is
    // expected as "x6".
    for (const auto& [type, count] : gift) expected.push_back("x" + std::to_string(2 * count));
    EXPECT_EQ(doubled->DailyTexts(), expected);

    // A stage result closes at once, without its animation.
    int closed = 0;
    // The int64_t arguments select the stage-result form of Show on the same popup. It doubles
    // them as well, so 2 and 215 are shown as 4 and 430.
    doubled->Show(int64_t{2}, int64_t{215}, [&] { ++closed; });
    Step(6);
    EXPECT_EQ(doubled->ResultTexts()[0], "4");
    EXPECT_EQ(doubled->ResultTexts()[1], "430");
    App().Back();
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace popups_test
