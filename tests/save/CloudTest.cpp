// The cloud bundle: a round trip of every module, a missing member, and bundles that must be
// refused whole without touching anything.
#include <map>

#include <gtest/gtest.h>

#include "data/DataMgr.h"
#include "harness/Modules.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Cloud.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "save/SaveFixture.h"
#include "save/User.h"

namespace {

class CloudTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        UnloadAll();
    }
    void TearDown() override {
        UnloadAll();
        SaveFixture::TearDown();
    }
    // No shop runs here to own the shortage hook, so a test that sets one must not leave it behind.
    static void UnloadAll() {
        testing_support::ForgetAllModules();
        Item::mOnShortage = nullptr;
    }
    // The eight stored records.
    std::map<std::string, std::string> Stored() {
        return {{"achievement", Store().GetString(Achievement::SAVE_KEY())},
                {"building", Store().GetString(Building::SAVE_KEY())},
                {"item", Store().GetString(Item::SAVE_KEY())},
                {"npc", Store().GetString(Npc::SAVE_KEY())},
                {"quest", Store().GetString(Quest::SAVE_KEY())},
                {"theme", Store().GetString(Theme::SAVE_KEY())},
                {"tutorial", Store().GetString(Tutorial::SAVE_KEY())},
                {"user", Store().GetString(User::SAVE_KEY())}};
    }
    // Some progress in several modules, saved.
    static void Progress(int64_t _gold, int _board, uint8_t _mode, int64_t _saveTime) {
        Item::AddCount(eITEM_TYPE::gold, INT(_gold), false);
        Item::Save();
        Theme::SetOpen(_board, true);
        Theme::Save();
        Achievement::SetProgress(eACHIEVEMENT_TYPE::collect, INT(_gold));
        Achievement::Save();
        User::SetGameMode(_mode);
        User::SetLastSaveTime(_saveTime);
        User::Save();
    }
};

TEST_F(CloudTest, ABundleReadBackRestoresEveryModuleAndTheSaveTime) {
    Progress(500, 103, 1, Ticks("2026-12-23T11:00:00"));
    const INT gold = Item::Get(eITEM_TYPE::gold);
    const std::string bundle = Cloud::SaveDataToString();
    const auto packed = Stored();

    Progress(100, 104, 0, 0);
    ASSERT_NE(Item::Get(eITEM_TYPE::gold), gold);
    ASSERT_TRUE(Cloud::StringToSaveData(bundle));

    EXPECT_EQ(Stored(), packed) << "the store holds the bundle's records";
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), gold);
    EXPECT_TRUE(Theme::IsOpen(103));
    EXPECT_FALSE(Theme::IsOpen(104));
    EXPECT_EQ(Achievement::GetProgress(eACHIEVEMENT_TYPE::collect), INT(500));
    EXPECT_EQ(User::GameMode(), 1);
    EXPECT_EQ(User::LastSaveTime(), Ticks("2026-12-23T11:00:00"));
    EXPECT_TRUE(Store().HasKey(Item::SAVE_KEY() + ".backup")) << "the replaced record is kept";
}

TEST_F(CloudTest, ABundleWithoutItsThemeMemberKeepsTheLocalThemes) {
    Progress(500, 103, 1, 0);
    const INT bundleGold = Item::Get(eITEM_TYPE::gold);
    auto json = nlohmann::ordered_json::parse(Cloud::SaveDataToString());
    json.erase("theme");
    Progress(100, 105, 0, 0);
    ASSERT_TRUE(Cloud::StringToSaveData(json.dump()));
    EXPECT_TRUE(Theme::IsOpen(105)) << "local themes stay";
    EXPECT_TRUE(Theme::IsOpen(103)) << "opened before the bundle was made, still open";
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), bundleGold);
    EXPECT_EQ(User::GameMode(), 1) << "the other members load";
    UnloadAll();
    EXPECT_TRUE(Theme::IsOpen(105)) << "and so does the store";
}

TEST_F(CloudTest, ABundleThatCannotBeReadWholeChangesNothing) {
    Progress(500, 103, 1, 0);
    const std::string good = Cloud::SaveDataToString();
    auto with = [&](const char* _member, nlohmann::ordered_json _value) {
        auto json = nlohmann::ordered_json::parse(good);
        json[_member] = std::move(_value);
        return json.dump();
    };
    const std::string themeText = nlohmann::ordered_json::parse(good)["theme"];
    const std::string userText = nlohmann::ordered_json::parse(good)["user"];
    // A profile that opens but whose play count is not a number.
    const std::string badCount =
        DataMgr::Encrypt(User::SAVE_KEY(), R"({"is_login":false,"play_cnt":"many","stage":3})");
    const std::string cases[] = {
        "not json at all",
        "[1, 2, 3]",
        R"({"user": 5})",
        with("user", themeText),                                // another module's record
        with("user", userText.substr(0, userText.size() / 2)),  // cut short
        with("quest", "AAAA"),
        with("user", badCount),
    };
    Progress(100, 104, 0, 0);
    const auto before = Stored();
    const INT gold = Item::Get(eITEM_TYPE::gold);
    for (const std::string& bundle : cases) {
        EXPECT_FALSE(Cloud::StringToSaveData(bundle)) << bundle.substr(0, 60);
        EXPECT_EQ(Stored(), before) << bundle.substr(0, 60);
        EXPECT_EQ(Item::Get(eITEM_TYPE::gold), gold);
        EXPECT_TRUE(Theme::IsOpen(104));
        EXPECT_EQ(User::GameMode(), 0);
    }
    EXPECT_FALSE(Cloud::StringToSaveData(""));
    EXPECT_EQ(Stored(), before);
}

TEST_F(CloudTest, TheSlotNameIsTheDigestOfTheCloudRecordName) {
    EXPECT_EQ(Cloud::SAVE_KEY().size(), 32u);
    EXPECT_EQ(Cloud::SAVE_KEY().find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

}  // namespace
