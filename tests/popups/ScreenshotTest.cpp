// Screenshots of the economy popups in English and Japanese, for looking at them
// (build/popup-shots/*.png). They only write pictures for people to look at, so they run when asked:
// CARDHAVEN_POPUP_SHOTS=1 popups_tests --gtest_filter='*Shots*'.
#include <cstdlib>

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Engine.h"
#include "popups/PopupFlow.h"
#include "progress/Achievement.h"
#include "progress/DailyBonus.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/popups/PopupDailyBonus.h"
#include "progress/popups/PopupDoubleMission.h"
#include "progress/popups/PopupDoubleReward.h"
#include "progress/popups/PopupGoodsShop.h"
#include "progress/popups/PopupItemShop.h"
#include "progress/popups/PopupLuckySpin.h"
#include "progress/popups/PopupMission.h"
#include "progress/popups/PopupNpcScript.h"
#include "progress/popups/PopupStageReward.h"
#include "progress/popups/PopupThemeShop.h"
#include "ui/popups/PopupSetting.h"

namespace popups_test {
namespace {

// Shows the popups one after another in a single running game and saves a picture of each, once
// per language. ShotOf waits until a popup is ready, steps some settling frames and calls the
// fixture's Shot; Close then removes the popup so it does not cover the next one. Apart from the
// daily bonus, which the town opens itself, the popups are made and shown directly with sample
// arguments.
class PopupShots : public PopupFlow, public ::testing::WithParamInterface<const char*> {
protected:
    template <class T>
    void ShotOf(const std::string& _name, const std::string& _file, int _settle = 8) {
        T* popup = WaitFor<T>(_name);
        ASSERT_NE(popup, nullptr) << _name;
        Step(_settle);
        // The language ends the file name, as in daily_bonus_en, so the two runs do not overwrite
        // each other's pictures.
        Shot(_file + "_" + GetParam());
    }
    void Close(const std::string& _name) {
        // A popup that is not there is passed over, so Close can follow a shot that failed.
        if (Popup* popup = Popup::Find(_name)) popup->Hide(false);
        Step();
    }
};

TEST_P(PopupShots, EveryPopupDrawsInTheLanguage) {
    // Checked before Launch, so an ordinary test run does not start the game just to skip.
    if (std::getenv("CARDHAVEN_POPUP_SHOTS") == nullptr)
        GTEST_SKIP() << "set CARDHAVEN_POPUP_SHOTS=1 to take them";
    const std::string lang = GetParam();
    // The last argument asks for an offscreen launch; without it Shot returns at once and writes
    // nothing.
    Launch("2026-03-02T10:00:00", false, lang, true);
    ShotOf<PopupDailyBonus>("PopupDailyBonus", "daily_bonus", 2);
    Close("PopupDailyBonus");
    // A townsperson's speech may follow the bonus and would appear in the next picture, so it is
    // read to its end first.
    ASSERT_TRUE(SettleTown());

    Popup::Make<PopupLuckySpin>("PopupLuckySpin")->Show(nullptr);
    ShotOf<PopupLuckySpin>("PopupLuckySpin", "lucky_spin", 2);
    Close("PopupLuckySpin");

    Popup::Make<PopupGoodsShop>("PopupGoodsShop")->Show(eGOODS_TYPE::gold);
    ShotOf<PopupGoodsShop>("PopupGoodsShop", "goods_shop", 2);
    Close("PopupGoodsShop");

    Popup::Make<PopupItemShop>("PopupItemShop")->Show(eITEM_TYPE::hint, nullptr, nullptr);
    ShotOf<PopupItemShop>("PopupItemShop", "item_shop", 2);
    Close("PopupItemShop");

    // Adds wins before the theme shop and the mission popup are shown, so both draw with some
    // progress.
    Achievement::AddProgress(eACHIEVEMENT_TYPE::win, INT(25));
    Popup::Make<PopupThemeShop>("PopupThemeShop")->Show(eTHEME_TYPE::card);
    ShotOf<PopupThemeShop>("PopupThemeShop", "theme_shop_cards", 3);
    // The second view uses the same popup name, so the first is hidden before the shop is shown
    // again with boards.
    Popup::Find("PopupThemeShop")->Hide(false);
    Step();
    Popup::Make<PopupThemeShop>("PopupThemeShop")->Show(eTHEME_TYPE::board);
    ShotOf<PopupThemeShop>("PopupThemeShop", "theme_shop_boards", 3);
    Close("PopupThemeShop");

    Quest::AddProgress(eQUEST_TYPE::win, Quest::GetGoal(0));
    Popup::Make<PopupMission>("PopupMission")->Show(nullptr);
    ShotOf<PopupMission>("PopupMission", "mission", 3);
    Close("PopupMission");

    Popup::Make<PopupStageReward>("PopupStageReward")->Show(2, nullptr);
    // Waits far longer than the others because the chest plays an opening before its result is
    // visible.
    ShotOf<PopupStageReward>("PopupStageReward", "stage_reward", 70);
    Close("PopupStageReward");

    std::map<eITEM_TYPE, int32_t> gift;
    // Row 7 gives three kinds of item, so the picture shows the popup with several rewards rather
    // than one.
    DailyBonus::GetRewardInfo(7, gift);
    Popup::Make<PopupDoubleReward>("PopupDoubleReward")->Show(gift, nullptr);
    ShotOf<PopupDoubleReward>("PopupDoubleReward", "double_reward", 2);
    Close("PopupDoubleReward");

    Popup::Make<PopupNpcScript>("PopupNpcScript")
        ->Show(3, Npc::GetName(3) + "! " + Localize::Get(TextId::DAILY_BONUS_TOMORROW), 0, nullptr);
    ShotOf<PopupNpcScript>("PopupNpcScript", "npc_script", 1);
    Close("PopupNpcScript");

    Popup::Make<PopupDoubleMission>("PopupDoubleMission")
        ->Show(engine::SpriteStore::Get("Town/town#npc_34"), nullptr, nullptr);
    ShotOf<PopupDoubleMission>("PopupDoubleMission", "double_mission", 2);
    Close("PopupDoubleMission");

    Popup::Make<PopupSetting>("PopupSetting")->Show(nullptr, nullptr);
    ShotOf<PopupSetting>("PopupSetting", "setting", 2);
    Close("PopupSetting");
}

// Each value runs the whole test on a freshly launched game; a further language needs only another
// code here.
INSTANTIATE_TEST_SUITE_P(Languages, PopupShots, ::testing::Values("en", "ja"));

}  // namespace
}  // namespace popups_test
