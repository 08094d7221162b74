// The game-services client of the desktop: a local player, leaderboards and achievements kept in
// the data folder, and saved games kept in a cloud folder that several installations may share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/GameServicesClient.h"

// Files (all JSON but the saved-game copies):
//   <data>/services/player.json        the local player: {"id", "name", "device"}
//   <data>/services/leaderboards.json  per player id, per leaderboard id: the best score
//   <data>/services/achievements.json  per player id, per achievement id: the moment of unlock
//   <cloud>/<player id>/<slot>/<device>.save  one copy per installation: a JSON line
//                                      {"played_ticks", "description", "size"}, then the bytes
// A copy is written whole to a temporary file and renamed over the old one, so a crash never
// leaves half a copy. Opening a slot keeps the copy with the longest played time and removes the
// others, the way a client resolves conflicting copies.
class LocalGameServices final : public GameServicesClient {
public:
    static constexpr const char* SERVICES_FOLDER = "services";
    static constexpr const char* CLOUD_FOLDER = "cloud";
    static constexpr const char* COPY_EXTENSION = ".save";

    // The cloud folder (--cloud-dir); empty: <data folder>/cloud.
    static void SetCloudDir(std::filesystem::path _dir);
    static std::filesystem::path CloudDir();
    static std::filesystem::path ServicesDir();

    bool IsSupported() const override { return true; }
    void Configure() override {}
    void Authenticate(std::function<void(SignInStatus)> _onStatus) override;
    bool IsSignedIn() const override { return mPlayer.has_value(); }
    void SignOut() override { mPlayer.reset(); }
    void SetGravityForPopups(int _gravity) override { mGravity = _gravity; }

    void ReportScore(const std::string& _leaderboardId, int64_t _score,
                     std::function<void(bool)> _onDone) override;
    void ReportProgress(const std::string& _achievementId, double _percent,
                        std::function<void(bool)> _onDone) override;
    void ShowLeaderboards(std::function<void()> _onClosed) override;
    void ShowAchievements(std::function<void()> _onClosed) override;

    void OpenSavedGame(const std::string& _name, std::function<void(bool, SavedGame)> _onOpened) override;
    void CommitUpdate(const SavedGame& _game, int64_t _playedTicks, const std::string& _description,
                      std::string _bytes, std::function<void(bool)> _onDone) override;
    void ReadBinaryData(const SavedGame& _game, std::function<void(bool, std::string)> _onRead) override;

    struct Player {
        std::string id;
        std::string name;
        std::string device;
    };
    const std::optional<Player>& SignedInPlayer() const { return mPlayer; }
    // What the player's screens show: best score per leaderboard id, unlocked achievement ids.
    std::map<std::string, int64_t> Scores() const;
    std::map<std::string, int64_t> UnlockedAchievements() const;
    // A name usable as one folder: letters, digits, '-' and '_', not empty, at most 64 characters.
    static bool IsSafeName(const std::string& _name);

private:
    struct Copy {
        std::filesystem::path file;
        int64_t playedTicks = 0;
        std::string description;
    };
    std::optional<Player> LoadOrCreatePlayer() const;
    std::filesystem::path SlotDir(const std::string& _name) const;

    std::optional<Player> mPlayer;
    int mGravity = 0;
    int64_t mNextToken = 1;
    // Openings that may be committed or read: token -> slot name.
    std::map<int64_t, std::string> mOpened;
};
