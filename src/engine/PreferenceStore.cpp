// The player's key-value store on SQLite.
#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"

namespace engine {

namespace {

PreferenceStore* gMain = nullptr;

// Values live in one table; an integer and a text under the same key replace each other.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // 0 integer, 1 text
    " ivalue INTEGER,"
    " tvalue TEXT) WITHOUT ROWID;";

class Statement {
public:
    Statement(sqlite3* _db, const char* _sql) { sqlite3_prepare_v2(_db, _sql, -1, &mStmt, nullptr); }
    ~Statement() { sqlite3_finalize(mStmt); }
    sqlite3_stmt* get() const { return mStmt; }
    explicit operator bool() const { return mStmt != nullptr; }

private:
    sqlite3_stmt* mStmt = nullptr;
};

// Binds key and value to the INSERT OR REPLACE statement of a put.
void BindPut(sqlite3_stmt* _put, std::string_view _key, const std::variant<int64_t, std::string>& _value) {
    sqlite3_bind_text(_put, 1, _key.data(), static_cast<int>(_key.size()), SQLITE_TRANSIENT);
    if (const auto* number = std::get_if<int64_t>(&_value)) {
        sqlite3_bind_int(_put, 2, 0);
        sqlite3_bind_int64(_put, 3, *number);
        sqlite3_bind_null(_put, 4);
    } else {
        const auto& text = std::get<std::string>(_value);
        sqlite3_bind_int(_put, 2, 1);
        sqlite3_bind_null(_put, 3);
        sqlite3_bind_text(_put, 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

constexpr const char* PUT_SQL =
    "INSERT OR REPLACE INTO prefs (key, kind, ivalue, tvalue) VALUES (?1, ?2, ?3, ?4);";

}  // namespace

PreferenceStore& PreferenceStore::Main() {
    if (gMain == nullptr) {
        // Code that runs without an application (a tool, a unit test) gets a store in memory.
        static std::unique_ptr<PreferenceStore> memory = Open({});
        gMain = memory.get();
    }
    return *gMain;
}

void PreferenceStore::SetMain(PreferenceStore* _store) {
    gMain = _store;
}

bool PreferenceStore::HasMain() {
    return gMain != nullptr;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& _dir) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    if (_dir.empty()) return store;
    std::error_code ec;
    std::filesystem::create_directories(_dir, ec);
    store->mPath = _dir / FILE_NAME;
    if (!store->OpenDatabase()) {
        store->MoveAside();
        if (!store->OpenDatabase()) {
            std::fprintf(stderr, "cardhaven: cannot open %s; progress is kept in memory only\n",
                         store->mPath.c_str());
            store->CloseDatabase();
        }
    }
    return store;
}

PreferenceStore::~PreferenceStore() {
    CloseDatabase();
}

bool PreferenceStore::OpenDatabase() {
    mValues.clear();
    if (sqlite3_open_v2(mPath.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        CloseDatabase();
        return false;
    }
    sqlite3_busy_timeout(mDb, 2000);
    // WAL: a commit is one append, whole or absent after a crash. NORMAL syncs only at checkpoints,
    // which Flush() forces; a killed process still keeps every committed value.
    if (sqlite3_exec(mDb, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(mDb, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
        CloseDatabase();
        return false;
    }
    {
        Statement check(mDb, "PRAGMA quick_check;");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
            CloseDatabase();
            return false;
        }
        const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (result == nullptr || std::string_view(result) != "ok") {
            CloseDatabase();
            return false;
        }
    }
    Statement all(mDb, "SELECT key, kind, ivalue, tvalue FROM prefs;");
    if (!all) {
        CloseDatabase();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
        if (key == nullptr) continue;
        if (sqlite3_column_int(all.get(), 1) == 0) {
            mValues[key] = static_cast<int64_t>(sqlite3_column_int64(all.get(), 2));
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 3));
            const int size = sqlite3_column_bytes(all.get(), 3);
            mValues[key] = std::string(text ? text : "", static_cast<size_t>(size));
        }
    }
    if (rc != SQLITE_DONE) {
        CloseDatabase();
        return false;
    }
    return true;
}

void PreferenceStore::CloseDatabase() {
    if (mDb != nullptr) {
        sqlite3_close_v2(mDb);
        mDb = nullptr;
    }
}

void PreferenceStore::MoveAside() {
    CloseDatabase();
    const DateTime now = DateTime::FromTicks(Clock::SystemLocalTicks());
    const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month, now.day,
                                          now.hour, now.minute, now.second);
    std::filesystem::path target = mPath;
    target += ".damaged-" + stamp;
    for (int n = 2; std::filesystem::exists(target); ++n) {
        target = mPath;
        target += fmt::format(".damaged-{}-{}", stamp, n);
    }
    std::error_code ec;
    std::filesystem::rename(mPath, target, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = mPath;
        side += suffix;
        std::filesystem::path sideTarget = target;
        sideTarget += suffix;
        std::filesystem::rename(side, sideTarget, ec);
    }
    mRecoveredFrom = target;
    std::fprintf(stderr,
                 "cardhaven: the saved data in %s was damaged; it was kept as %s and a new one started\n",
                 mPath.c_str(), target.c_str());
}

std::optional<std::filesystem::path> PreferenceStore::TakeRecoveryNotice() {
    auto notice = mRecoveredFrom;
    mRecoveredFrom.reset();
    return notice;
}

std::string PreferenceStore::GetString(std::string_view _key, std::string_view _default) const {
    const auto it = mValues.find(_key);
    if (it == mValues.end()) return std::string(_default);
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(_default);
}

int64_t PreferenceStore::GetInt(std::string_view _key, int64_t _default) const {
    const auto it = mValues.find(_key);
    if (it == mValues.end()) return _default;
    if (const auto* value = std::get_if<int64_t>(&it->second)) return *value;
    return _default;
}

bool PreferenceStore::HasKey(std::string_view _key) const {
    return mValues.find(_key) != mValues.end();
}

void PreferenceStore::SetString(std::string_view _key, std::string_view _value) {
    Write(_key, std::string(_value));
}

void PreferenceStore::SetInt(std::string_view _key, int64_t _value) {
    Write(_key, _value);
}

void PreferenceStore::Write(std::string_view _key, const std::variant<int64_t, std::string>& _value) {
    auto it = mValues.find(_key);
    if (it != mValues.end() && it->second == _value) return;
    if (it == mValues.end()) {
        mValues.emplace(std::string(_key), _value);
    } else {
        it->second = _value;
    }
    if (mDb == nullptr) return;
    Statement put(mDb, PUT_SQL);
    if (!put) {
        ++mFailedWrites;
        return;
    }
    BindPut(put.get(), _key, _value);
    if (sqlite3_step(put.get()) != SQLITE_DONE) {
        ++mFailedWrites;
        std::fprintf(stderr, "cardhaven: could not save \"%.*s\": %s\n", static_cast<int>(_key.size()),
                     _key.data(), sqlite3_errmsg(mDb));
    }
}

bool PreferenceStore::SetAll(const std::vector<std::pair<std::string, Value>>& _values) {
    if (mDb != nullptr) {
        if (sqlite3_exec(mDb, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        Statement put(mDb, PUT_SQL);
        bool ok = static_cast<bool>(put);
        for (const auto& [key, value] : _values) {
            if (!ok) break;
            sqlite3_reset(put.get());
            BindPut(put.get(), key, value);
            ok = sqlite3_step(put.get()) == SQLITE_DONE;
        }
        if (!ok || sqlite3_exec(mDb, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(mDb, "ROLLBACK;", nullptr, nullptr, nullptr);
            ++mFailedWrites;
            return false;
        }
    }
    for (const auto& [key, value] : _values) mValues[key] = value;
    return true;
}

void PreferenceStore::DeleteKey(std::string_view _key) {
    const auto it = mValues.find(_key);
    if (it == mValues.end()) return;
    mValues.erase(it);
    if (mDb == nullptr) return;
    Statement del(mDb, "DELETE FROM prefs WHERE key = ?1;");
    if (!del) return;
    sqlite3_bind_text(del.get(), 1, _key.data(), static_cast<int>(_key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(del.get()) != SQLITE_DONE) ++mFailedWrites;
}

void PreferenceStore::DeleteAll() {
    mValues.clear();
    if (mDb != nullptr && sqlite3_exec(mDb, "DELETE FROM prefs;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ++mFailedWrites;
    }
}

void PreferenceStore::Flush() {
    if (mDb == nullptr) return;
    // Copy the log into the database file and sync it; TRUNCATE also syncs the emptied log.
    sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace engine
