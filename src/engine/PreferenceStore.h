// The player's key-value store: texts and integers by key, on one SQLite database in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// Every Set is committed at once, so a killed process loses nothing that was set. Flush() also
// makes it durable against a power loss. A database that cannot be opened or fails its integrity
// check is moved aside under a dated name and a new one is started; RecoveredFrom() tells so once.
class PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "prefs.db";

    // Opens (or creates) the store in _dir; never fails. An empty _dir keeps everything in memory.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& _dir);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store the game uses; set by the application (or the test harness) at start-up.
    static PreferenceStore& Main();
    static void SetMain(PreferenceStore* _store);
    static bool HasMain();

    std::string GetString(std::string_view _key, std::string_view _default = {}) const;
    int64_t GetInt(std::string_view _key, int64_t _default = 0) const;
    void SetString(std::string_view _key, std::string_view _value);
    void SetInt(std::string_view _key, int64_t _value);
    bool HasKey(std::string_view _key) const;
    // Sets every value in one transaction: after a crash either all of them are stored or none.
    // False (and nothing changed, in memory or on disk) when the database refuses the write.
    using Value = std::variant<int64_t, std::string>;
    bool SetAll(const std::vector<std::pair<std::string, Value>>& _values);
    void DeleteKey(std::string_view _key);
    void DeleteAll();
    void Flush();

    // When the database on disk was damaged at open: where the damaged file was moved. Taking the
    // notice clears it, so the game says so only once.
    std::optional<std::filesystem::path> TakeRecoveryNotice();
    const std::filesystem::path& Path() const { return mPath; }

    // Number of write statements that failed (a full disk, say); the values stay in memory.
    int FailedWrites() const { return mFailedWrites; }

private:
    PreferenceStore() = default;
    bool OpenDatabase();
    void CloseDatabase();
    void MoveAside();
    void Write(std::string_view _key, const std::variant<int64_t, std::string>& _value);

    std::filesystem::path mPath;
    sqlite3* mDb = nullptr;
    std::map<std::string, std::variant<int64_t, std::string>, std::less<>> mValues;
    std::optional<std::filesystem::path> mRecoveredFrom;
    int mFailedWrites = 0;
};

}  // namespace engine
