// The desktop's game-services client.
#include "platform/LocalGameServices.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <random>
#include <system_error>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "platform/GameServicesPopup.h"
#include "platform/ServiceCall.h"
#include "platform/ServiceFiles.h"

namespace {

constexpr size_t MAX_NAME_LENGTH = 64;
constexpr const char* PLAYER_FILE = "player.json";
constexpr const char* LEADERBOARD_FILE = "leaderboards.json";
constexpr const char* ACHIEVEMENT_FILE = "achievements.json";
constexpr const char* DEFAULT_PLAYER_ID = "player";
constexpr double UNLOCKED_PERCENT = 100.0;

std::filesystem::path gCloudDir;

std::string NewDeviceId() {
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id = "device-";
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(source)];
    return id;
}

// The player of this computer's login: installations of one user share one cloud slot.
std::string LoginName() {
    for (const char* var : {"USER", "LOGNAME"}) {
        const char* value = std::getenv(var);
        if (value == nullptr) continue;
        std::string name(value);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (LocalGameServices::IsSafeName(name)) return name;
    }
    return DEFAULT_PLAYER_ID;
}

// The header line of a saved-game copy, or none when the copy cannot be read.
struct CopyHeader {
    int64_t playedTicks = 0;
    std::string description;
    size_t size = 0;
    size_t offset = 0;
};

std::optional<CopyHeader> ReadHeader(const std::string& _file) {
    const size_t end = _file.find('\n');
    if (end == std::string::npos) return std::nullopt;
    const auto json = nlohmann::json::parse(_file.substr(0, end), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    try {
        CopyHeader header;
        header.playedTicks = json.at("played_ticks").get<int64_t>();
        header.description = json.at("description").get<std::string>();
        header.size = json.at("size").get<size_t>();
        header.offset = end + 1;
        if (_file.size() - header.offset != header.size) return std::nullopt;
        return header;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// The player's object in one of the services' files, changed by _change and written back.
bool ChangePlayerEntry(const char* _file, const std::string& _playerId,
                       const std::function<void(nlohmann::json&)>& _change) {
    const auto file = LocalGameServices::ServicesDir() / _file;
    nlohmann::json all = service_files::ReadObject(file);
    nlohmann::json& mine = all[_playerId];
    if (!mine.is_object()) mine = nlohmann::json::object();
    _change(mine);
    return service_files::WriteAtomic(file, all.dump(2));
}

// The player's object in one of the services' files; an empty one when there is none.
nlohmann::json PlayerEntry(const char* _file, const std::string& _playerId) {
    const nlohmann::json all = service_files::ReadObject(LocalGameServices::ServicesDir() / _file);
    const auto mine = all.find(_playerId);
    return mine != all.end() && mine->is_object() ? *mine : nlohmann::json::object();
}

void ShowPage(LocalGameServices& _client, GameServicesPopup::Page _page, std::function<void()> _onClosed) {
    // Without a screen to show, the player is back at once.
    auto closed = std::make_shared<std::function<void()>>(std::move(_onClosed));
    if (!GameServicesPopup::Open(_client, _page, [closed] {
            if (*closed) (*closed)();
        })) {
        ServiceCall::Later(*closed);
    }
}

}  // namespace

void LocalGameServices::SetCloudDir(std::filesystem::path _dir) {
    gCloudDir = std::move(_dir);
}

std::filesystem::path LocalGameServices::ServicesDir() {
    return engine::Engine::Get().Options().dataDir / SERVICES_FOLDER;
}

std::filesystem::path LocalGameServices::CloudDir() {
    if (!gCloudDir.empty()) return gCloudDir;
    return engine::Engine::Get().Options().dataDir / CLOUD_FOLDER;
}

bool LocalGameServices::IsSafeName(const std::string& _name) {
    if (_name.empty() || _name.size() > MAX_NAME_LENGTH) return false;
    return std::all_of(_name.begin(), _name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::optional<LocalGameServices::Player> LocalGameServices::LoadOrCreatePlayer() const {
    // Without a data folder (an in-memory store) there is nowhere to keep a player.
    if (engine::Engine::Get().Options().dataDir.empty()) return std::nullopt;
    const auto file = ServicesDir() / PLAYER_FILE;
    nlohmann::json json = service_files::ReadObject(file);
    Player player;
    player.id = json.value("id", std::string());
    player.name = json.value("name", std::string());
    player.device = json.value("device", std::string());
    if (IsSafeName(player.id) && !player.name.empty() && IsSafeName(player.device)) return player;
    player.id = LoginName();
    player.name = player.id;
    player.device = NewDeviceId();
    json = {{"id", player.id}, {"name", player.name}, {"device", player.device}};
    if (!service_files::WriteAtomic(file, json.dump(2))) return std::nullopt;
    return player;
}

void LocalGameServices::Authenticate(std::function<void(SignInStatus)> _onStatus) {
    const auto player = LoadOrCreatePlayer();
    if (player) mPlayer = player;
    const SignInStatus status = player ? SignInStatus::success : SignInStatus::failed;
    ServiceCall::Later([status, done = std::move(_onStatus)] {
        if (done) done(status);
    });
}

void LocalGameServices::ReportScore(const std::string& _leaderboardId, int64_t _score,
                                    std::function<void(bool)> _onDone) {
    bool stored = false;
    if (mPlayer && !_leaderboardId.empty()) {
        stored = ChangePlayerEntry(LEADERBOARD_FILE, mPlayer->id, [&](nlohmann::json& _mine) {
            nlohmann::json& board = _mine[_leaderboardId];
            if (!board.is_object()) board = nlohmann::json::object();
            // The board keeps the best score, as a service does; a lower report is stored as well.
            const auto known = board.find("score");
            const int64_t best =
                known != board.end() && known->is_number_integer() ? known->get<int64_t>() : 0;
            if (_score > best) board = {{"score", _score}, {"ticks", engine::Clock::Main().LocalTicks()}};
        });
    }
    ServiceCall::Later([stored, done = std::move(_onDone)] {
        if (done) done(stored);
    });
}

void LocalGameServices::ReportProgress(const std::string& _achievementId, double _percent,
                                       std::function<void(bool)> _onDone) {
    bool stored = false;
    if (mPlayer && !_achievementId.empty()) {
        stored = ChangePlayerEntry(ACHIEVEMENT_FILE, mPlayer->id, [&](nlohmann::json& _mine) {
            if (_percent >= UNLOCKED_PERCENT && !_mine.contains(_achievementId)) {
                _mine[_achievementId] = engine::Clock::Main().LocalTicks();
            }
        });
    }
    ServiceCall::Later([stored, done = std::move(_onDone)] {
        if (done) done(stored);
    });
}

std::map<std::string, int64_t> LocalGameServices::Scores() const {
    std::map<std::string, int64_t> out;
    if (!mPlayer) return out;
    const nlohmann::json mine = PlayerEntry(LEADERBOARD_FILE, mPlayer->id);
    for (const auto& [id, entry] : mine.items()) {
        if (entry.is_object() && entry.contains("score") && entry["score"].is_number_integer()) {
            out[id] = entry["score"].get<int64_t>();
        }
    }
    return out;
}

std::map<std::string, int64_t> LocalGameServices::UnlockedAchievements() const {
    std::map<std::string, int64_t> out;
    if (!mPlayer) return out;
    const nlohmann::json mine = PlayerEntry(ACHIEVEMENT_FILE, mPlayer->id);
    for (const auto& [id, ticks] : mine.items()) {
        if (ticks.is_number_integer()) out[id] = ticks.get<int64_t>();
    }
    return out;
}

std::filesystem::path LocalGameServices::SlotDir(const std::string& _name) const {
    return CloudDir() / mPlayer->id / _name;
}

void LocalGameServices::OpenSavedGame(const std::string& _name,
                                      std::function<void(bool, SavedGame)> _onOpened) {
    SavedGame game;
    game.name = _name;
    bool opened = false;
    std::error_code ec;
    if (mPlayer && IsSafeName(_name)) {
        const auto dir = SlotDir(_name);
        std::filesystem::create_directories(dir, ec);
        if (!ec) {
            std::optional<Copy> best;
            std::vector<std::filesystem::path> others;
            for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
                if (entry.path().extension() != COPY_EXTENSION) continue;
                const auto bytes = service_files::Read(entry.path());
                const auto header = bytes ? ReadHeader(*bytes) : std::nullopt;
                // A copy that cannot be read takes no part; it is left for the player to find.
                if (!header) continue;
                if (!best || header->playedTicks > best->playedTicks) {
                    if (best) others.push_back(best->file);
                    best = Copy{entry.path(), header->playedTicks, header->description};
                } else {
                    others.push_back(entry.path());
                }
            }
            opened = !ec;
            if (opened) {
                for (const auto& loser : others) std::filesystem::remove(loser, ec);
                if (best) {
                    game.playedTicks = best->playedTicks;
                    game.description = best->description;
                }
                game.token = mNextToken++;
                mOpened[game.token] = best ? best->file.string() : std::string();
            }
        }
    }
    ServiceCall::Later([opened, game, done = std::move(_onOpened)] {
        if (done) done(opened, game);
    });
}

void LocalGameServices::CommitUpdate(const SavedGame& _game, int64_t _playedTicks,
                                     const std::string& _description, std::string _bytes,
                                     std::function<void(bool)> _onDone) {
    bool stored = false;
    if (mPlayer && mOpened.count(_game.token) != 0 && IsSafeName(_game.name)) {
        const nlohmann::json header = {
            {"played_ticks", _playedTicks}, {"description", _description}, {"size", _bytes.size()}};
        const auto file = SlotDir(_game.name) / (mPlayer->device + COPY_EXTENSION);
        stored = service_files::WriteAtomic(file, header.dump() + "\n" + _bytes);
        if (stored) mOpened[_game.token] = file.string();
    }
    ServiceCall::Later([stored, done = std::move(_onDone)] {
        if (done) done(stored);
    });
}

void LocalGameServices::ReadBinaryData(const SavedGame& _game,
                                       std::function<void(bool, std::string)> _onRead) {
    bool read = false;
    std::string bytes;
    const auto opened = mOpened.find(_game.token);
    if (mPlayer && opened != mOpened.end()) {
        if (opened->second.empty()) {
            read = true;  // a slot never written
        } else if (const auto file = service_files::Read(opened->second)) {
            if (const auto header = ReadHeader(*file)) {
                bytes = file->substr(header->offset);
                read = true;
            }
        }
    }
    ServiceCall::Later([read, bytes = std::move(bytes), done = std::move(_onRead)]() mutable {
        if (done) done(read, std::move(bytes));
    });
}

void LocalGameServices::ShowLeaderboards(std::function<void()> _onClosed) {
    ShowPage(*this, GameServicesPopup::Page::leaderboards, std::move(_onClosed));
}

void LocalGameServices::ShowAchievements(std::function<void()> _onClosed) {
    ShowPage(*this, GameServicesPopup::Page::achievements, std::move(_onClosed));
}
