// The desktop's game-services client: its player, boards and achievements in the data folder, the
// cloud slot with copies from several installations, and its own screens.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Clock.h"
#include "platform/GameServicesPopup.h"
#include "platform/ServiceFixture.h"
#include "platform/ServiceIds.h"

namespace {

using SavedGame = GameServicesClient::SavedGame;

// Where a node is drawn, in world units.
engine::Rect WorldRect(const engine::Node& _node) {
    const engine::Rect local = _node.LocalRect();
    const engine::Vec2 a = _node.ToWorld({local.x, local.y});
    const engine::Vec2 b = _node.ToWorld({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// A hundredth of a reference pixel.
constexpr float SLACK = 1e-4f;

bool Inside(const engine::Rect& _inner, const engine::Rect& _outer) {
    return _inner.x >= _outer.x - SLACK && _inner.y >= _outer.y - SLACK &&
           _inner.x + _inner.w <= _outer.x + _outer.w + SLACK &&
           _inner.y + _inner.h <= _outer.y + _outer.h + SLACK;
}

class LocalGameServicesTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        client =
            static_cast<LocalGameServices*>(GameCenter::SetClient(std::make_unique<LocalGameServices>()));
        std::optional<bool> ok;
        GameCenter::Instance()->Login([&](bool _ok) { ok = _ok; });
        ASSERT_TRUE(StepUntil([&] { return ok.has_value(); }));
        ASSERT_TRUE(*ok);
    }
    SavedGame Open(const std::string& _slot, bool _expect = true) {
        std::optional<std::pair<bool, SavedGame>> answer;
        client->OpenSavedGame(_slot, [&](bool _ok, SavedGame _game) { answer.emplace(_ok, _game); });
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer->first, _expect) << _slot;
        return answer->second;
    }
    std::optional<std::string> Read(const SavedGame& _game) {
        std::optional<std::pair<bool, std::string>> answer;
        client->ReadBinaryData(_game, [&](bool _ok, std::string _bytes) { answer.emplace(_ok, _bytes); });
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
        return answer->first ? std::optional<std::string>(answer->second) : std::nullopt;
    }
    std::filesystem::path SlotDir(const std::string& _slot) {
        return LocalGameServices::CloudDir() / client->SignedInPlayer()->id / _slot;
    }
    // A copy written by another installation that shares the cloud folder.
    void OtherCopy(const std::string& _slot, const std::string& _device, int64_t _played,
                   const std::string& _bytes) {
        std::filesystem::create_directories(SlotDir(_slot));
        std::ofstream out(SlotDir(_slot) / (_device + LocalGameServices::COPY_EXTENSION), std::ios::binary);
        out << R"({"played_ticks":)" << _played << R"(,"description":"theirs","size":)" << _bytes.size()
            << "}\n"
            << _bytes;
    }

    LocalGameServices* client = nullptr;
};

TEST_F(LocalGameServicesTest, ThePlayerAndWhatTheGameReportedLastInTheDataFolder) {
    ASSERT_TRUE(client->SignedInPlayer().has_value());
    const std::string device = client->SignedInPlayer()->device;
    GameCenter::Instance()->ReportLeaderboard("wins", 7, true, nullptr);
    GameCenter::Instance()->UnlockAchievement("first", nullptr);
    Step(3);

    // The next run of the game finds them again.
    LocalGameServices again;
    std::optional<GameServicesClient::SignInStatus> status;
    again.Authenticate([&](auto _s) { status = _s; });
    Step(2);
    ASSERT_EQ(status, GameServicesClient::SignInStatus::success);
    EXPECT_EQ(again.SignedInPlayer()->device, device);
    EXPECT_EQ(again.Scores().at("wins"), 7);
    EXPECT_EQ(again.UnlockedAchievements().count("first"), 1u);
}

TEST_F(LocalGameServicesTest, TheCopyWithTheLongestPlayedTimeWinsAndTheOthersGo) {
    SavedGame game = Open("SLOT");
    EXPECT_EQ(Read(game), std::string()) << "a new slot reads as no bytes";
    std::optional<bool> done;
    const int64_t now = engine::Clock::Main().LocalTicks();
    client->CommitUpdate(game, now, "mine", "my bytes", [&](bool _ok) { done = _ok; });
    ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
    ASSERT_TRUE(*done);

    OtherCopy("SLOT", "device-older", now - 1000, "older bytes");
    game = Open("SLOT");
    EXPECT_EQ(game.description, "mine");
    EXPECT_EQ(Read(game), "my bytes");
    EXPECT_FALSE(std::filesystem::exists(SlotDir("SLOT") / "device-older.save"))
        << "the conflict is resolved";

    OtherCopy("SLOT", "device-newer", now + 1000, "newer bytes");
    game = Open("SLOT");
    EXPECT_EQ(game.playedTicks, now + 1000);
    EXPECT_EQ(Read(game), "newer bytes");
}

TEST_F(LocalGameServicesTest, DamagedCopiesAndUnsafeNamesNeverStopTheGame) {
    OtherCopy("SLOT", "device-cut", 5, "abc");
    std::filesystem::resize_file(SlotDir("SLOT") / "device-cut.save", 20);
    SavedGame game = Open("SLOT");
    EXPECT_EQ(Read(game), std::string()) << "a copy that cannot be read takes no part";

    for (const char* name : {"../escape", "", "a/b", "..", "slot name"}) Open(name, false);
    EXPECT_FALSE(std::filesystem::exists(LocalGameServices::CloudDir().parent_path() / "escape"));
}

TEST_F(LocalGameServicesTest, TheLeaderboardScreenShowsTheScoresAndItsSignOutReachesTheGame) {
    GameCenter::Instance()->ReportLeaderboard(ServiceIds::LeaderboardWins(), 42, true, nullptr);
    Step(3);
    int signedOut = 0;
    GameCenter::Instance()->ShowLeaderboardUI([&] { ++signedOut; });
    auto* screen = dynamic_cast<GameServicesPopup*>(Popup::Find("GameServicesPopup"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntil([&] { return screen->IsReady(); }));
    auto* rank = App().Find("GameServicesPopup/Canvas/Panel/List/Content/Rank0");
    ASSERT_NE(rank, nullptr);
    EXPECT_NE(rank->DisplayText().find("42"), std::string::npos);
    EXPECT_NE(App().Find("GameServicesPopup/Canvas/Panel/List/Content/Empty1"), nullptr) << "no streak yet";

    EXPECT_EQ(App().Tap("GameServicesPopup/Canvas/Panel/SignOut"), "");
    Step(90);
    EXPECT_EQ(signedOut, 1);
    EXPECT_FALSE(GameCenter::Instance()->Authenticated());
}

TEST_F(LocalGameServicesTest, TheAchievementScreenCountsTheUnlockedTiers) {
    GameCenter::Instance()->UnlockAchievement(ServiceIds::Achievement("win", 1), nullptr);
    GameCenter::Instance()->UnlockAchievement(ServiceIds::Achievement("rich", 2), nullptr);
    Step(3);
    GameCenter::Instance()->ShowAchievementsUI(nullptr);
    Step(30);
    auto* count = App().Find("GameServicesPopup/Canvas/Panel/List/Content/Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->DisplayText(), Localize::Format(TextId::ACHIEVEMENTS_UNLOCKED_COUNT, 2, 30));
    EXPECT_NE(App().Find("GameServicesPopup/Canvas/Panel/List/Content/Line4Tier6"), nullptr);
    App().Back();
    Step(30);
    EXPECT_EQ(Popup::Find("GameServicesPopup"), nullptr);
    EXPECT_TRUE(GameCenter::Instance()->Authenticated());
}

TEST_F(LocalGameServicesTest, TheAchievementRowsScrollInsideThePanelAboveTheSignOutButton) {
    GameCenter::Instance()->ShowAchievementsUI(nullptr);
    Step(30);
    const std::string panel = "GameServicesPopup/Canvas/Panel/";
    auto* face = App().Find(panel + "Face");
    auto* list = App().Find(panel + "List");
    auto* signOut = App().Find(panel + "SignOut");
    auto* last = App().Find(panel + "List/Content/Line4Tier6");
    ASSERT_TRUE(face && list && signOut && last);
    const engine::Rect view = WorldRect(*list);
    EXPECT_TRUE(Inside(view, WorldRect(*face)));
    EXPECT_GE(view.y, WorldRect(*signOut).y + WorldRect(*signOut).h) << "the rows stay clear of the button";
    EXPECT_TRUE(list->ClipsChildren());
    for (const auto& row : list->Find("Content")->Children()) {
        const engine::Rect rect = WorldRect(*row);
        EXPECT_GE(rect.x, view.x - SLACK) << row->Name();
        EXPECT_LE(rect.x + rect.w, view.x + view.w + SLACK) << row->Name();
    }
    ASSERT_FALSE(Inside(WorldRect(*last), view)) << "thirty rows are more than the panel shows";

    // Flick the list up until the end shows; past the end it springs back, never beyond.
    const float x = view.x + view.w * 0.5f;
    for (int i = 0; i < 6 && !Inside(WorldRect(*last), view); ++i) {
        App().Auto().DragWorld({x, view.y + view.h * 0.1f}, {x, view.y + view.h * 0.9f});
        Step(120);
    }
    EXPECT_TRUE(Inside(WorldRect(*last), view));
    EXPECT_NEAR(WorldRect(*last).y, view.y, SLACK) << "the last row rests on the list's bottom edge";
}

}  // namespace
