// The cloud save bundle.
#include "progress/Cloud.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SaveConfig.h"
#include "data/UtilCrypto.h"
#include "engine/PreferenceStore.h"
#include "progress/SavedModules.h"
#include "save/SaveRecord.h"

namespace {

using Members = std::array<std::string, SAVED_MODULE_CNT>;

// The members a bundle brings, or none when the text is not a bundle. An absent, null or empty
// member is an empty text (keep the module as it is); a member of another kind is no bundle.
std::optional<Members> ReadMembers(std::string_view _src) {
    const auto json = nlohmann::ordered_json::parse(_src, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Members members;
    for (size_t i = 0; i < SavedModules().size(); ++i) {
        const auto it = json.find(SavedModules()[i].member);
        if (it == json.end() || it->is_null()) continue;
        if (!it->is_string()) return std::nullopt;
        members[i] = it->get<std::string>();
    }
    return members;
}

// Points the modules at another store for a moment; the main store comes back on every path.
class StoreSwap {
public:
    explicit StoreSwap(engine::PreferenceStore& _scratch) : mMain(&engine::PreferenceStore::Main()) {
        engine::PreferenceStore::SetMain(&_scratch);
    }
    ~StoreSwap() { engine::PreferenceStore::SetMain(mMain); }
    StoreSwap(const StoreSwap&) = delete;
    StoreSwap& operator=(const StoreSwap&) = delete;

private:
    engine::PreferenceStore* mMain;
};

// Whether every given member opens through its own module's reader. Each is loaded from a
// scratch store and saved back there: the record pattern keeps a text that did not open under
// its quarantine key, which is what tells.
bool AllMembersOpen(const Members& _members) {
    auto scratch = engine::PreferenceStore::Open({});
    bool good = true;
    {
        StoreSwap swap(*scratch);
        for (size_t i = 0; i < SavedModules().size() && good; ++i) {
            if (_members[i].empty()) continue;
            const SavedModule& module = SavedModules()[i];
            module.unload();
            scratch->SetString(module.key(), _members[i]);
            module.use();
            module.save();
            good = !scratch->HasKey(module.key() + std::string(SaveRecordCore::QUARANTINE_SUFFIX));
        }
        // Whatever the trial loaded belongs to the scratch store.
        for (const SavedModule& module : SavedModules()) module.unload();
    }
    return good;
}

// Puts every module back to the state it had before the trial, in memory only.
void Restore(const Members& _snapshot) {
    for (size_t i = 0; i < SavedModules().size(); ++i) {
        SavedModules()[i].unload();
        SavedModules()[i].unpack(_snapshot[i]);
    }
}

}  // namespace

const std::string& Cloud::SAVE_KEY() {
    static const std::string key = Util::Md5Sum(SaveConfig::RecordName(RECORD));
    return key;
}

std::string Cloud::SaveDataToString() {
    nlohmann::ordered_json bundle = nlohmann::ordered_json::object();
    for (const SavedModule& module : SavedModules()) bundle[module.member] = module.pack();
    return bundle.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool Cloud::StringToSaveData(std::string_view _src) {
    if (_src.empty()) return false;
    const auto members = ReadMembers(_src);
    if (!members) return false;

    Members snapshot;
    for (size_t i = 0; i < SavedModules().size(); ++i) snapshot[i] = SavedModules()[i].pack();
    if (!AllMembersOpen(*members)) {
        Restore(snapshot);
        return false;
    }

    // One transaction: the eight records, and beside each the text it replaces, kept as the
    // record pattern keeps it (backup when it opens, quarantine when it does not).
    auto& store = engine::PreferenceStore::Main();
    std::vector<std::pair<std::string, engine::PreferenceStore::Value>> values;
    for (size_t i = 0; i < SavedModules().size(); ++i) {
        const SavedModule& module = SavedModules()[i];
        const std::string& text = (*members)[i].empty() ? snapshot[i] : (*members)[i];
        const std::string old = store.GetString(module.key());
        if (!old.empty() && old != text) {
            const SaveRecordCore core(module.member);
            const std::string payload = core.OpenPayload(old);
            const bool opens = !payload.empty() && nlohmann::ordered_json::accept(payload);
            values.emplace_back(opens ? core.BackupKey() : core.QuarantineKey(), old);
        }
        values.emplace_back(module.key(), text);
    }
    if (!store.SetAll(values)) {
        Restore(snapshot);
        return false;
    }
    // Every module reads its new record from the store on its next use.
    for (const SavedModule& module : SavedModules()) module.unload();
    store.Flush();
    return true;
}
