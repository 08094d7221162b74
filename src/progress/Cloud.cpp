// The cloud save bundle and its flows.
#include "save/Cloud.h"

#include <array>
#include <memory>
#include <optional>

#include "data/SaveConfig.h"
#include "data/TextId.h"
#include "data/UtilCrypto.h"
#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "platform/GameCenter.h"
#include "platform/ServiceUi.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "save/User.h"
#include "sound/SndMgr.h"
#include "ui/Loading.h"

namespace {

constexpr const char* RESTART_SCENE = "Logo";

// One module of the bundle, in bundle order.
struct Module {
    const char* member;
    std::string Cloud::Data::*field;
    std::string (*pack)();
    void (*unpack)(std::string_view);
    void (*use)();
    void (*save)();
    void (*unload)();
    const std::string& (*key)();
};

template <class M>
Module Of(const char* _member, std::string Cloud::Data::*_field) {
    return {_member, _field,   &M::SaveDataToString, &M::StringToSaveData,
            &M::Use, &M::Save, &M::Unload,           &M::SAVE_KEY};
}

const std::array<Module, 8>& Modules() {
    static const std::array<Module, 8> modules = {
        Of<Achievement>("achievement", &Cloud::Data::achievement),
        Of<Building>("building", &Cloud::Data::building),
        Of<Item>("item", &Cloud::Data::item),
        Of<Npc>("npc", &Cloud::Data::npc),
        Of<Quest>("quest", &Cloud::Data::quest),
        Of<Theme>("theme", &Cloud::Data::theme),
        Of<Tutorial>("tutorial", &Cloud::Data::tutorial),
        Of<User>("user", &Cloud::Data::user),
    };
    return modules;
}

// The members a bundle brings, or none when the text is not a bundle. An absent, null or empty
// member is an empty text (keep the module as it is); a member of another kind is no bundle.
std::optional<std::array<std::string, 8>> ReadMembers(std::string_view _src) {
    const auto json = nlohmann::ordered_json::parse(_src, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    std::array<std::string, 8> members;
    for (size_t i = 0; i < Modules().size(); ++i) {
        const auto it = json.find(Modules()[i].member);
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
bool AllMembersOpen(const std::array<std::string, 8>& _members) {
    auto scratch = engine::PreferenceStore::Open({});
    bool good = true;
    {
        StoreSwap swap(*scratch);
        for (size_t i = 0; i < Modules().size() && good; ++i) {
            if (_members[i].empty()) continue;
            const Module& module = Modules()[i];
            module.unload();
            scratch->SetString(module.key(), _members[i]);
            module.use();
            module.save();
            good = !scratch->HasKey(module.key() + std::string(SaveRecordCore::QUARANTINE_SUFFIX));
        }
        // Whatever the trial loaded belongs to the scratch store.
        for (const Module& module : Modules()) module.unload();
    }
    return good;
}

// Puts every module back to the state it had before the trial, in memory only.
void Restore(const std::array<std::string, 8>& _snapshot) {
    for (size_t i = 0; i < Modules().size(); ++i) {
        Modules()[i].unload();
        Modules()[i].unpack(_snapshot[i]);
    }
}

}  // namespace

const std::string& Cloud::SAVE_KEY() {
    static const std::string key = Util::Md5Sum(SaveConfig::RecordName(RECORD));
    return key;
}

std::string Cloud::SaveDataToString() {
    Data data;
    for (const Module& module : Modules()) data.*module.field = module.pack();
    return JsonHelper::ToJson(data);
}

bool Cloud::StringToSaveData(std::string_view _src) {
    if (_src.empty()) return false;
    const auto members = ReadMembers(_src);
    if (!members) return false;

    std::array<std::string, 8> snapshot;
    for (size_t i = 0; i < Modules().size(); ++i) snapshot[i] = Modules()[i].pack();
    if (!AllMembersOpen(*members)) {
        Restore(snapshot);
        return false;
    }

    // One transaction: the eight records, and beside each the text it replaces, kept as the
    // record pattern keeps it (backup when it opens, quarantine when it does not).
    auto& store = engine::PreferenceStore::Main();
    std::vector<std::pair<std::string, engine::PreferenceStore::Value>> values;
    for (size_t i = 0; i < Modules().size(); ++i) {
        const Module& module = Modules()[i];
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
    for (const Module& module : Modules()) module.unload();
    store.Flush();
    return true;
}

void Cloud::SaveToCloud(Hooks _hooks) {
    User::Login(false, [hooks = std::move(_hooks)] {
        if (hooks.onSignedIn) hooks.onSignedIn();
        engine::PreferenceStore::Main().Flush();
        const int64_t before = User::LastSaveTime();
        // Set before packing, so the profile in the bundle carries the moment of this save.
        User::SetLastSaveTime(engine::Clock::Main().LocalTicks());
        GameCenter::Instance()->SaveGame(SAVE_KEY(), SaveDataToString(), [hooks, before](bool _saved) {
            ServiceUi::HideBusy();
            if (!_saved) User::SetLastSaveTime(before);
            User::Save();
            if (_saved && hooks.onSaved) hooks.onSaved();
            ServiceUi::Notice(_saved ? TextId::CLOUD_SAVE_DONE : TextId::CLOUD_SAVE_FAILED);
        });
    });
}

void Cloud::LoadFromCloud(Hooks _hooks) {
    ServiceUi::Ask(TextId::CLOUD_LOAD_QUESTION, [hooks = std::move(_hooks)] { LoadConfirmed(hooks); });
}

void Cloud::LoadConfirmed(Hooks _hooks) {
    User::Login(false, [hooks = std::move(_hooks)] {
        if (hooks.onSignedIn) hooks.onSignedIn();
        GameCenter::Instance()->LoadGame(SAVE_KEY(), [hooks](bool _read, std::string _text) {
            ServiceUi::HideBusy();
            if (_read && _text.empty()) {
                ServiceUi::Notice(TextId::CLOUD_LOAD_EMPTY);
                return;
            }
            if (!_read || !StringToSaveData(_text)) {
                ServiceUi::Notice(TextId::CLOUD_LOAD_FAILED);
                return;
            }
            if (hooks.onLoaded) hooks.onLoaded();
            ServiceUi::Notice(
                TextId::CLOUD_LOAD_DONE,
                [] {
                    SndMgr::Instance()->StopBgm();
                    Loading::LoadScene(RESTART_SCENE);
                },
                false);
        });
    });
}
