// The settings from the town: music, effects, language, draw mode and the table's options kept over a
// restart, the version text, and the progress copied to the local game services' cloud slot and back.
#include <filesystem>
#include <fstream>

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "harness/FakeGameServices.h"
#include "platform/GameCenter.h"
#include "platform/LocalGameServices.h"
#include "popups/PopupFlow.h"
#include "progress/Cloud.h"
#include "progress/Item.h"
#include "save/TableOptions.h"
#include "save/User.h"
#include "screens/Menu.h"
#include "sound/SndMgr.h"
#include "ui/PopupOK.h"
#include "ui/PopupYesNo.h"
#include "ui/popups/PopupSetting.h"
#include "ui/popups/PopupTableOptions.h"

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
    std::string Scene() { return App().Engine().Scenes().ActiveSceneName(); }
    // Cloud/Load, then yes to the question.
    void LoadFromCloud() {
        ASSERT_EQ(TapIn("PopupSetting", "Cloud/Load"), "");
        ASSERT_NE(WaitFor<PopupYesNo>("PopupYesNo"), nullptr);
        ASSERT_EQ(TapIn("PopupYesNo", "Yes"), "");
    }
    static void Play(int64_t _gold, uint8_t _mode) {
        Item::AddCount(eITEM_TYPE::gold, INT(_gold), false);
        Item::Save();
        User::SetGameMode(_mode);
        User::Save();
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
    EXPECT_TRUE(User::IsEffect());
    EXPECT_TRUE(setting->IsEffectOnShown());
    ASSERT_EQ(setting->IsDrawOneShown(), User::GameMode() == 0);

    // The music and the effects switch apart.
    ASSERT_EQ(TapIn("PopupSetting", "Sound/Music"), "");
    EXPECT_EQ(User::IsSound(), !sound);
    EXPECT_EQ(setting->IsSoundOnShown(), !sound);
    EXPECT_FLOAT_EQ(SndMgr::BGM_VOLUME, sound ? 0.f : 1.f);
    EXPECT_FLOAT_EQ(SndMgr::EFF_VOLUME, 1.f);
    ASSERT_EQ(TapIn("PopupSetting", "Sound/Effects"), "");
    EXPECT_FALSE(User::IsEffect());
    EXPECT_FALSE(setting->IsEffectOnShown());
    EXPECT_FLOAT_EQ(SndMgr::EFF_VOLUME, 0.f);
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
    EXPECT_FALSE(User::IsEffect());
    EXPECT_FLOAT_EQ(SndMgr::EFF_VOLUME, 0.f) << "the effects stay off from the start";
    EXPECT_EQ(User::Language(), SystemLanguage::Korean);
    EXPECT_EQ(Localize::Language(), SystemLanguage::Korean);
    EXPECT_NE(User::GameMode(), mode);
    setting = Open();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->IsSoundOnShown(), !sound);
    EXPECT_FALSE(setting->IsEffectOnShown());
    EXPECT_EQ(setting->LanguageText(), "한국어");
    EXPECT_EQ(setting->IsDrawOneShown(), User::GameMode() == 0);
}

// Every table option is off until the player turns it on in its popup, and stays as set.
TEST_F(SettingFlow, TheTableOptionsAreOffUntilTurnedOnAndKeptAfterARestart) {
    Launch("2026-07-01T10:00:00");
    DismissDailyBonus();
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(TapIn("PopupSetting", "Table/Options"), "");
    auto* options = WaitFor<PopupTableOptions>("PopupTableOptions");
    ASSERT_NE(options, nullptr);
    const std::pair<eTABLE_OPTION, const char*> rows[] = {
        {eTABLE_OPTION::win_check, "WinCheck"},       {eTABLE_OPTION::no_win_notice, "NoWinNotice"},
        {eTABLE_OPTION::four_colour, "FourColour"},   {eTABLE_OPTION::left_handed, "LeftHanded"},
        {eTABLE_OPTION::move_counter, "MoveCounter"}, {eTABLE_OPTION::draw_mode_shown, "DrawMode"}};
    for (const auto& [option, row] : rows) {
        EXPECT_FALSE(TableOptions::Get(option)) << row;
        EXPECT_FALSE(options->IsOnShown(option)) << row;
    }
    // Every other one on, then the first of them off again.
    for (size_t i = 0; i < std::size(rows); i += 2)
        ASSERT_EQ(TapIn("PopupTableOptions", std::string(rows[i].second) + "/Switch"), "");
    ASSERT_EQ(TapIn("PopupTableOptions", "WinCheck/Switch"), "");
    ASSERT_EQ(TapIn("PopupTableOptions", "WinCheck/Switch"), "");
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(TableOptions::Get(rows[i].first), i % 2 == 0) << rows[i].second;
        EXPECT_EQ(options->IsOnShown(rows[i].first), i % 2 == 0) << rows[i].second;
    }
    Relaunch(120);
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(TableOptions::Get(rows[i].first), i % 2 == 0) << rows[i].second;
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

TEST_F(SettingFlow, ACloudSaveKeepsOneCopyAndALoadRestartsOnlyOnceItsNoticeIsClosed) {
    Launch("2026-07-03T10:00:00");
    DismissDailyBonus();
    Play(700, 1);
    const INT savedGold = Item::Get(eITEM_TYPE::gold);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(TapIn("PopupSetting", "Cloud/Save"), "");
    EXPECT_EQ(TakeNotice(), Localize::Get(TextId::CLOUD_SAVE_DONE));
    const int64_t saveTime = User::LastSaveTime();
    EXPECT_GT(saveTime, 0);
    int copies = 0;
    for (const auto& player : std::filesystem::directory_iterator(LocalGameServices::CloudDir())) {
        for (const auto& copy : std::filesystem::recursive_directory_iterator(player.path())) {
            copies += copy.path().extension() == LocalGameServices::COPY_EXTENSION;
        }
    }
    EXPECT_EQ(copies, 1) << "one copy of this installation in the cloud folder";

    Step(30);
    Play(100, 0);
    ASSERT_NE(Item::Get(eITEM_TYPE::gold), savedGold);
    LoadFromCloud();
    ASSERT_NE(WaitFor<PopupOK>("PopupOK", 600), nullptr);
    Step(120);
    EXPECT_EQ(Scene(), "Menu") << "no restart before the notice is closed";
    // Copied first: the restart loads the texts again.
    const std::string loaded = Localize::Get(TextId::CLOUD_LOAD_DONE);
    EXPECT_EQ(TakeNotice(), loaded);
    ASSERT_TRUE(StepUntil([&] { return Scene() == "Logo"; }, 10));

    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), savedGold);
    EXPECT_EQ(User::GameMode(), 1);
    EXPECT_EQ(User::LastSaveTime(), saveTime);
    ASSERT_TRUE(StepUntil([] { return Menu::Instance != nullptr; }, 400));
}

TEST_F(SettingFlow, AnEmptySlotAndADamagedSlotChangeNothingAndSaySo) {
    Launch("2026-07-04T10:00:00");
    DismissDailyBonus();
    Play(300, 1);
    const INT gold = Item::Get(eITEM_TYPE::gold);
    ASSERT_NE(Open(), nullptr);
    LoadFromCloud();
    EXPECT_EQ(TakeNotice(), Localize::Get(TextId::CLOUD_LOAD_EMPTY));

    // Another installation left a copy that is not a bundle.
    const auto dir = LocalGameServices::CloudDir() /
                     static_cast<LocalGameServices&>(GameCenter::Client()).SignedInPlayer()->id /
                     Cloud::SAVE_KEY();
    const std::string bytes = "{ not a bundle";
    std::filesystem::create_directories(dir);
    {
        std::ofstream copy(dir / "device-other.save", std::ios::binary);
        copy << R"({"played_ticks":1,"description":"x","size":)" << bytes.size() << "}\n" << bytes;
    }
    Step(30);
    LoadFromCloud();
    EXPECT_EQ(TakeNotice(), Localize::Get(TextId::CLOUD_LOAD_FAILED));
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), gold);
    EXPECT_EQ(User::GameMode(), 1);
    EXPECT_EQ(Scene(), "Menu");
}

TEST_F(SettingFlow, AFailedCloudSaveLeavesTheSaveTimeAsItWasAlsoInTheStore) {
    Launch("2026-07-05T10:00:00");
    DismissDailyBonus();
    User::SetLastSaveTime(1234);
    User::Save();
    auto* fake = static_cast<FakeGameServices*>(GameCenter::SetClient(std::make_unique<FakeGameServices>()));
    // Whatever happens below, the next test starts on the local game services again.
    struct LocalServicesAgain {
        ~LocalServicesAgain() { GameCenter::SetClient(nullptr); }
    } localAgain;
    fake->SetOutcome(FakeGameServices::Op::commit, FakeOutcome::fail);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(TapIn("PopupSetting", "Cloud/Save"), "");
    EXPECT_EQ(TakeNotice(), Localize::Get(TextId::CLOUD_SAVE_FAILED));
    EXPECT_EQ(User::LastSaveTime(), 1234);
    User::Unload();
    EXPECT_EQ(User::LastSaveTime(), 1234) << "the stored profile too";
}

}  // namespace
}  // namespace popups_test
