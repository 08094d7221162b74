// The cloud save from end to end on the real scenes and the local game services: save, change the
// progress, load; the game restarts at "Logo" with the saved progress once the notice is closed.
// The settings popup is not built yet, so the test calls the flows its buttons will call.
#include <filesystem>
#include <fstream>

#include "data/Localize.h"
#include "data/TextId.h"
#include "platform/ServiceFixture.h"
#include "save/Cloud.h"
#include "ui/PopupYesNo.h"

namespace {

class CloudEndToEndTest : public ServiceFixture {
protected:
    void SetUp() override {
        Start({.offscreen = false, .startGame = true, .dataDir = {}, .clock = {}});
        GameCenter::SetClient(std::make_unique<LocalGameServices>());
        ASSERT_TRUE(StepUntil([&] { return Scene() == "Menu"; }));
    }
    std::string Scene() { return App().Engine().Scenes().ActiveSceneName(); }
    // Waits for the notice of _textId, then presses its button.
    void CloseNotice(int _textId) {
        ASSERT_TRUE(StepUntil([&] { return NoticeText() == Localize::Get(_textId); }))
            << "notice " << _textId;
        Step(20);
        EXPECT_EQ(App().Tap(Scene() + "/PopupOK/Canvas/Panel/OK"), "");
    }
    static void Play(int64_t _gold, uint8_t _mode) {
        Item::AddCount(eITEM_TYPE::gold, INT(_gold), false);
        Item::Save();
        User::SetGameMode(_mode);
        User::Save();
    }
};

TEST_F(CloudEndToEndTest, SaveChangeLoadRestartsAtTheLogoWithTheSavedProgress) {
    Play(700, 1);
    const INT savedGold = Item::Get(eITEM_TYPE::gold);

    Cloud::SaveToCloud({});
    CloseNotice(TextId::CLOUD_SAVE_DONE);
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

    Cloud::LoadFromCloud({});
    ASSERT_TRUE(StepUntil([] {
        auto* ask = Popup::Find("PopupYesNo");
        return ask != nullptr && ask->IsReady();
    }));
    EXPECT_EQ(App().Tap("Menu/PopupYesNo/Canvas/Panel/Yes"), "");
    ASSERT_TRUE(StepUntil([&] { return NoticeText() == Localize::Get(TextId::CLOUD_LOAD_DONE); }));
    Step(120);
    EXPECT_EQ(Scene(), "Menu") << "no restart before the notice is closed";
    CloseNotice(TextId::CLOUD_LOAD_DONE);
    ASSERT_TRUE(StepUntil([&] { return Scene() == "Logo"; }, 10));

    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), savedGold);
    EXPECT_EQ(User::GameMode(), 1);
    EXPECT_EQ(User::LastSaveTime(), saveTime);
    ASSERT_TRUE(StepUntil([&] { return Scene() == "Menu"; }));
}

TEST_F(CloudEndToEndTest, AnEmptySlotAndADamagedSlotChangeNothingAndSaySo) {
    Play(300, 1);
    const INT gold = Item::Get(eITEM_TYPE::gold);
    Cloud::LoadConfirmed({});
    CloseNotice(TextId::CLOUD_LOAD_EMPTY);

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
    Cloud::LoadConfirmed({});
    CloseNotice(TextId::CLOUD_LOAD_FAILED);
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), gold);
    EXPECT_EQ(User::GameMode(), 1);
    EXPECT_EQ(Scene(), "Menu");
}

TEST_F(CloudEndToEndTest, AFailedSaveLeavesTheSaveTimeAsItWasAlsoInTheStore) {
    User::SetLastSaveTime(1234);
    User::Save();
    auto* fake = static_cast<FakeGameServices*>(GameCenter::SetClient(std::make_unique<FakeGameServices>()));
    fake->SetOutcome(FakeGameServices::Op::commit, FakeOutcome::fail);
    Cloud::SaveToCloud({});
    CloseNotice(TextId::CLOUD_SAVE_FAILED);
    EXPECT_EQ(User::LastSaveTime(), 1234);
    User::Unload();
    EXPECT_EQ(User::LastSaveTime(), 1234) << "the stored profile too";
}

}  // namespace
