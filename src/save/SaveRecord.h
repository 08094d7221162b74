// The sealed record of one module in the preference store, and the load/save pattern every module follows.
//
// A module that keeps a record:
//
//   class Item final : public SaveRecord<Item> {
//   public:
//       static constexpr const char* RECORD = "item";  // its record name is the setting "save.records.item"
//       static void Clear();                           // the start values
//       static std::string SaveDataToString() {
//           Use();
//           return Seal(Data{...});                    // any JSON_RECORD type, or a JsonHelper wrapper
//       }
//       static void StringToSaveData(std::string_view _src) {
//           Use();
//           // The reader may throw (a missing member of the wrong type, an INT that does not
//           // parse): the record then counts as damaged, like a broken seal.
//           const auto state = Open<State>(_src, [](const nlohmann::ordered_json& _json) { ... });
//           if (!state) return;                        // damaged or not ours: keep what is there
//           ... replace the state with *state ...
//       }
//       static INT Get(eITEM_TYPE _type) { Use(); ... }  // every public operation starts with Use()
//       static void OnSetUp();                          // optional: runs once before the first Load()
//   };
//
// SaveRecord<Item> supplies SAVE_KEY(), Load(), Save(), Use(), Seal() and Open().
//
// Nothing the player saved is thrown away. Before Save() overwrites the stored text:
// - a text that failed to open (broken seal, undecipherable, payload that does not read) is kept
//   under SAVE_KEY() + ".quarantine";
// - a good text is kept under SAVE_KEY() + ".backup", so the previous good record always survives.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/JsonHelper.h"

// The per-module part that is not a template: keys, sealing, and the keeping of old texts.
class SaveRecordCore {
public:
    static constexpr std::string_view QUARANTINE_SUFFIX = ".quarantine";
    static constexpr std::string_view BACKUP_SUFFIX = ".backup";

    explicit SaveRecordCore(std::string_view _module);

    const std::string& Key() const { return mKey; }
    std::string QuarantineKey() const { return mKey + std::string(QUARANTINE_SUFFIX); }
    std::string BackupKey() const { return mKey + std::string(BACKUP_SUFFIX); }

    // The text under the key, empty when there is none.
    std::string Stored() const;
    std::string Seal(std::string_view _json) const;
    // The payload; empty when the text does not open.
    std::string OpenPayload(std::string_view _src) const;
    // Stores a sealed text, first keeping the one it replaces as backup or in quarantine.
    void Write(const std::string& _sealed);

    // A sealed text waiting to be written with others.
    struct Pending {
        SaveRecordCore* core;
        std::string sealed;
    };
    // Writes every text, and what each replaces, in one transaction of the store.
    static void WriteAll(const std::vector<Pending>& _pending);

    // What Open() found; only the text in the store matters to Write().
    void MarkGood(std::string_view _src);
    void MarkDamaged(std::string_view _src) { mDamaged = _src; }

private:
    bool Opens(std::string_view _src) const;
    // The text under the key goes to backup or quarantine before _sealed replaces it.
    std::optional<std::pair<std::string, std::string>> Keeping(const std::string& _sealed) const;
    void Written(const std::string& _sealed);

    std::string mKey;
    std::string mGood;     // the stored text, when it is known to open
    std::string mDamaged;  // the last text that failed to open
};

template <class Module>
class SaveRecord {
public:
    // MD5 of the module's record name: the store key and the cipher's password.
    static const std::string& SAVE_KEY() { return Core().Key(); }

    static void Load() {
        if (!sReady) {
            Use();
            return;
        }
        Module::Clear();
        const std::string text = Core().Stored();
        if (text.empty()) {
            Module::Save();
            return;
        }
        Module::StringToSaveData(text);
    }

    // Does not flush the preference store.
    static void Save() {
        Use();
        Core().Write(Module::SaveDataToString());
    }

    // This module's part of SaveTogether().
    static SaveRecordCore::Pending PendingSave() {
        Use();
        return {&Core(), Module::SaveDataToString()};
    }

    // The module's set-up on first use: OnSetUp() when the module has one, then Load().
    static void Use() {
        if (sReady) return;
        sReady = true;
        if constexpr (requires { Module::OnSetUp(); }) Module::OnSetUp();
        Load();
    }

    // Forgets everything held in memory, so the next use sets the module up again from the store
    // (a restart from the start scene, or a test with a new store).
    static void Unload() {
        sReady = false;
        sCore.reset();
    }

protected:
    template <class Record>
    static std::string Seal(const Record& _record) {
        return Core().Seal(JsonHelper::ToJson(_record));
    }

    template <class State, class Reader>
    static std::optional<State> Open(std::string_view _src, Reader&& _read) {
        const std::string payload = Core().OpenPayload(_src);
        if (payload.empty()) {
            if (!_src.empty()) Core().MarkDamaged(_src);
            return std::nullopt;
        }
        try {
            std::optional<State> state(_read(nlohmann::ordered_json::parse(payload)));
            Core().MarkGood(_src);
            return state;
        } catch (const std::exception&) {
            Core().MarkDamaged(_src);
            return std::nullopt;
        }
    }

    static SaveRecordCore& Core() {
        if (!sCore) sCore.emplace(Module::RECORD);
        return *sCore;
    }

private:
    static inline bool sReady = false;
    static inline std::optional<SaveRecordCore> sCore;
};

// Saves the records of several modules in one commit, for an operation that pays in one record and
// gives in another: a kill leaves either all of them saved or none.
//   SaveTogether<Item, Building>();
template <class... Modules>
void SaveTogether() {
    SaveRecordCore::WriteAll({Modules::PendingSave()...});
}
