// Screenshots of the economy popups in English and Japanese, for looking at them
// (build/popup-shots/*.png); each also checks that the popup drew over the town.
#include <cstdlib>

#include "engine/Engine.h"
#include "popups/PopupFlow.h"
#include "progress/popups/PopupDailyBonus.h"
#include "progress/popups/PopupLuckySpin.h"

namespace popups_test {
namespace {

class PopupShots : public PopupFlow, public ::testing::WithParamInterface<const char*> {};

TEST_P(PopupShots, EveryPopupDrawsInTheLanguage) {
    // Drawing every frame offscreen is slow: these run when asked for.
    if (std::getenv("CARDHAVEN_POPUP_SHOTS") == nullptr) GTEST_SKIP() << "set CARDHAVEN_POPUP_SHOTS=1 to take them";
    const std::string lang = GetParam();
    Launch("2026-03-02T10:00:00", false, lang, true);
    ASSERT_NE(WaitFor<PopupDailyBonus>("PopupDailyBonus"), nullptr);
    Shot("daily_bonus_" + lang);
    ASSERT_EQ(TapIn("PopupDailyBonus", "Claim"), "");
    ASSERT_TRUE(WaitGone("PopupDailyBonus"));

    Popup::Make<PopupLuckySpin>("PopupLuckySpin")->Show(nullptr);
    ASSERT_NE(WaitFor<PopupLuckySpin>("PopupLuckySpin"), nullptr);
    Shot("lucky_spin_" + lang);
    ASSERT_EQ(TapIn("PopupLuckySpin", "Free/Spin"), "");
    Step(400);
    Shot("lucky_spin_result_" + lang);
}

INSTANTIATE_TEST_SUITE_P(Languages, PopupShots, ::testing::Values("en", "ja"));

}  // namespace
}  // namespace popups_test
