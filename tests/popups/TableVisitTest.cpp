// Visits of the card table from the town as a player makes them: the cards still follow a finger
// after many visits on a dense screen, and a pause taken while the cards are dealt closes with one
// press of the back key.
#include "engine/Input.h"
#include "engine/Platform.h"
#include "popups/PopupFlow.h"
#include "screens/Menu.h"
#include "table/Game.h"

namespace popups_test {
namespace {

class TableVisits : public PopupFlow {
protected:
    void SetUp() override {
        Launch("2026-05-04T10:00:00");
        DismissDailyBonus();
    }
    void TearDown() override {
        engine::Platform::SetScreenDpi(160);
        PopupFlow::TearDown();
    }
    // Presses on the card, moves the finger by _pixels of the screen to the right and reports how
    // far the card went with it (in world units), then lets go where it was pressed.
    float Follow(CardObj* _card, float _pixels) {
        auto& input = engine::Input::Main();
        const engine::Vec2 at = App().Engine().WorldToRender(_card->GetPos());
        const engine::Vec2 start = _card->GetPos();
        input.PointerMove(at);
        input.PointerDown(at);
        Step();
        for (int i = 1; i <= 4; ++i) {
            input.PointerMove(at + engine::Vec2{_pixels * static_cast<float>(i) / 4, 0});
            Step();
        }
        const float moved = (_card->GetPos() - start).Length();
        input.PointerMove(at);
        Step();
        input.PointerUp(at);
        Step(40);
        return moved;
    }
};

TEST_F(TableVisits, CardsStillFollowTheFingerAfterManyVisitsOnADenseScreen) {
    // 200 dpi: a touch becomes a drag after 12 pixels (10 x 200 / 160, halves to even).
    engine::Platform::SetScreenDpi(200);
    constexpr int VISITS = 6;  // twelve changes of scene
    for (int visit = 0; visit < VISITS; ++visit) {
        ASSERT_TRUE(GoToTable()) << "visit " << visit;
        ASSERT_TRUE(LeaveTable()) << "visit " << visit;
    }
    ASSERT_TRUE(GoToTable());
    ASSERT_FALSE(Game::Instance->TableauCards()[1].empty());
    CardObj* card = Game::Instance->TableauCards()[1].back();
    ASSERT_TRUE(card->IsOpen());
    EXPECT_GT(Follow(card, 40), 0.1f) << "40 pixels make a drag that the card follows";
    EXPECT_FLOAT_EQ(Follow(card, 10), 0) << "10 pixels stay a touch";
}

TEST_F(TableVisits, APauseTakenDuringTheDealClosesWithOneBackPress) {
    ASSERT_TRUE(SettleTown());
    ASSERT_EQ(App().Tap("Menu/Menu/Canvas/StagePanel/Scroll/Content/StageItem6/Button"), "");
    ASSERT_TRUE(StepUntil([] { return Game::Instance != nullptr && Game::Instance->IsDealing(); }, 300));
    App().Back();
    ASSERT_NE(WaitFor<Popup>("PopupPause"), nullptr);
    ASSERT_TRUE(StepUntil([] { return !Game::Instance->IsDealing(); }, 300));
    Step(60);

    App().Back();
    EXPECT_TRUE(WaitGone("PopupPause", 60)) << "the first press closes the pause";
    EXPECT_FALSE(Game::Instance->IsPause());
    // The townsperson's line of a new deal waited for the pause and comes now.
    EXPECT_NE(WaitFor<Popup>("PopupNpcScript", 60), nullptr);
    ASSERT_TRUE(StepUntil([] { return !Popup::IsShowing(); }, 600));
    App().Back();
    EXPECT_NE(WaitFor<Popup>("PopupPause", 60), nullptr) << "the next press pauses again";
}

}  // namespace
}  // namespace popups_test
