// The settings from the town: sound, language and draw mode kept over a restart, the version text,
// and the progress copied to the local game services' cloud slot and back.
#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "platform/GameCenter.h"
#include "popups/PopupFlow.h"
#include "progress/Item.h"
#include "save/User.h"
#include "screens/Menu.h"
#include "sound/SndMgr.h"
#include "ui/PopupOK.h"
#include "ui/PopupYesNo.h"
#include "ui/popups/PopupSetting.h"

namespace popups_test {
namespace {

class SettingFlow : public PopupFlow {
protected:
    PopupSetting* Open() {
        if (!TapTown("Setting").empty()) return nullptr;
        return WaitFor<PopupSetting>("PopupSetting");
    }
    // The notice's text, then closes it with its button.
    std::string TakeNotice() {
        auto* notice = WaitFor<PopupOK>("PopupOK", 600);
        if (notice == nullptr) return "(no notice)";
        const std::string text = notice->Message();
        // Read before the tap: closing the notice may change the scene and take the popup with it.
        const bool closesItself = notice->IsClickHide();
        EXPECT_EQ(TapIn("PopupOK", "OK"), "");
        // A notice that closes itself is gone before the next tap.
        if (closesItself) {
            EXPECT_TRUE(WaitGone("PopupOK"));
        }
        return text;
    }
};

TEST_F(SettingFlow, SoundLanguageAndDrawModeAreKeptAfterARestart) {
    Launch("2026-07-01T10:00:00");
    DismissDailyBonus();
    PopupSetting* setting = Open();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->VersionText(), "Linux ver " + engine::Platform::AppVersion());
    EXPECT_EQ(PopupSetting::VersionFor("Android", "1.2.3"), "Android ver 1.2.3");
    EXPECT_EQ(PopupSetting::VersionFor("Windows", "1.2.3"), "Windows ver 1.2.3")
        << "another desktop, same form";
    EXPECT_FALSE(setting->IsSaveTimeShown()) << "never saved to the cloud";
    const bool sound = User::IsSound();
    EXPECT_EQ(setting->IsSoundOnShown(), sound);
    ASSERT_EQ(setting->IsDrawOneShown(), User::GameMode() == 0);

    ASSERT_EQ(TapIn("PopupSetting", "Sound/Switch"), "");
    EXPECT_EQ(User::IsSound(), !sound);
    EXPECT_EQ(setting->IsSoundOnShown(), !sound);
    EXPECT_FLOAT_EQ(SndMgr::BGM_VOLUME, sound ? 0.f : 1.f);

    // Backward from the first language is the last; forward again is the first.
    ASSERT_EQ(TapIn("PopupSetting", "Language/Prev"), "");
    EXPECT_EQ(User::Language(), SystemLanguage::ChineseTraditional);
    ASSERT_EQ(TapIn("PopupSetting", "Language/Next"), "");
    EXPECT_EQ(User::Language(), SystemLanguage::English);
    ASSERT_EQ(TapIn("PopupSetting", "Language/Next"), "");
    EXPECT_EQ(User::Language(), SystemLanguage::Korean);
    EXPECT_EQ(setting->LanguageText(), "한국어");
    EXPECT_EQ(Localize::Get(TextId::SETTINGS), "설정");
    EXPECT_EQ(setting->VersionText(), "Linux 버전 " + engine::Platform::AppVersion());

    // Twice is back where it was; three times is the other mode.
    const uint8_t mode = User::GameMode();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(TapIn("PopupSetting", "Mode/Next"), "");
    EXPECT_NE(User::GameMode(), mode);
    EXPECT_EQ(setting->IsDrawOneShown(), User::GameMode() == 0);
    setting->ClickBack();
    ASSERT_TRUE(WaitGone("PopupSetting"));

    Relaunch(120);
    EXPECT_EQ(User::IsSound(), !sound);
    EXPECT_EQ(User::Language(), SystemLanguage::Korean);
    EXPECT_EQ(Localize::Language(), SystemLanguage::Korean);
    EXPECT_NE(User::GameMode(), mode);
    setting = Open();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->IsSoundOnShown(), !sound);
    EXPECT_EQ(setting->LanguageText(), "한국어");
    EXPECT_EQ(setting->IsDrawOneShown(), User::GameMode() == 0);
}

TEST_F(SettingFlow, ACloudSaveAndLoadThroughTheLocalGameServicesRestartsOnTheSavedState) {
    Launch("2026-07-02T21:05:00");
    DismissDailyBonus();
    Item::AddCount(eITEM_TYPE::ruby, INT(40), true);
    Item::Save();
    const INT saved = Item::Get(eITEM_TYPE::ruby);
    PopupSetting* setting = Open();
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(setting->IsLoginShown());

    ASSERT_EQ(TapIn("PopupSetting", "Cloud/Save"), "");
    EXPECT_EQ(TakeNotice(), Localize::Get(TextId::CLOUD_SAVE_DONE));
    EXPECT_TRUE(GameCenter::Instance()->Authenticated());
    EXPECT_FALSE(setting->IsLoginShown()) << "signed in: the sign-out button shows";
    EXPECT_TRUE(setting->IsSaveTimeShown());
    EXPECT_NE(setting->SaveTimeText().find("2026.07.02 21:"), std::string::npos) << setting->SaveTimeText();

    // Spend after the save; the load brings the saved rubies back.
    Item::AddCount(eITEM_TYPE::ruby, INT(-30), true);
    Item::Save();
    // Saying no changes nothing.
    ASSERT_EQ(TapIn("PopupSetting", "Cloud/Load"), "");
    ASSERT_NE(WaitFor<PopupYesNo>("PopupYesNo"), nullptr);
    ASSERT_EQ(TapIn("PopupYesNo", "No"), "");
    ASSERT_TRUE(WaitGone("PopupYesNo"));
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), saved - INT(30));

    ASSERT_EQ(TapIn("PopupSetting", "Cloud/Load"), "");
    ASSERT_NE(WaitFor<PopupYesNo>("PopupYesNo"), nullptr);
    ASSERT_EQ(TapIn("PopupYesNo", "Yes"), "");
    const std::string loaded = Localize::Get(TextId::CLOUD_LOAD_DONE);
    EXPECT_EQ(TakeNotice(), loaded);
    ASSERT_TRUE(StepUntil([&] { return App().Engine().Scenes().ActiveSceneName() == "Logo"; }, 120))
        << "the game starts again from the logo";
    ASSERT_TRUE(StepUntil([] { return Menu::Instance != nullptr; }, 400));
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), saved);
}

}  // namespace
}  // namespace popups_test
