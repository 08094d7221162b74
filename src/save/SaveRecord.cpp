// Keys, sealing, and the keeping of replaced texts.
#include "save/SaveRecord.h"

#include "data/DataMgr.h"
#include "data/SaveConfig.h"
#include "data/UtilCrypto.h"
#include "engine/PreferenceStore.h"

SaveRecordCore::SaveRecordCore(std::string_view _module)
    : mKey(Util::Md5Sum(SaveConfig::RecordName(_module))) {}

std::string SaveRecordCore::Stored() const {
    return engine::PreferenceStore::Main().GetString(mKey);
}

std::string SaveRecordCore::Seal(std::string_view _json) const {
    return DataMgr::Encrypt(mKey, _json);
}

std::string SaveRecordCore::OpenPayload(std::string_view _src) const {
    return DataMgr::Decrypt(mKey, _src);
}

void SaveRecordCore::MarkGood(std::string_view _src) {
    // A text from elsewhere (a cloud copy) says nothing about the one in the store.
    if (_src == Stored()) mGood = _src;
}

bool SaveRecordCore::Opens(std::string_view _src) const {
    const std::string payload = OpenPayload(_src);
    return !payload.empty() && nlohmann::ordered_json::accept(payload);
}

std::optional<std::pair<std::string, std::string>> SaveRecordCore::Keeping(const std::string& _sealed) const {
    const std::string old = engine::PreferenceStore::Main().GetString(mKey);
    if (old.empty() || old == _sealed) return std::nullopt;
    // A text we have not seen open is checked here: it may have been put there by another build.
    const bool good = old != mDamaged && (old == mGood || Opens(old));
    return std::make_pair(good ? BackupKey() : QuarantineKey(), old);
}

void SaveRecordCore::Written(const std::string& _sealed) {
    mGood = _sealed;
    mDamaged.clear();
}

void SaveRecordCore::Write(const std::string& _sealed) {
    auto& store = engine::PreferenceStore::Main();
    if (const auto kept = Keeping(_sealed)) store.SetString(kept->first, kept->second);
    store.SetString(mKey, _sealed);
    Written(_sealed);
}

void SaveRecordCore::WriteAll(const std::vector<Pending>& _pending) {
    std::vector<std::pair<std::string, engine::PreferenceStore::Value>> values;
    for (const Pending& pending : _pending) {
        if (const auto kept = pending.core->Keeping(pending.sealed)) values.emplace_back(*kept);
        values.emplace_back(pending.core->mKey, pending.sealed);
    }
    if (!engine::PreferenceStore::Main().SetAll(values)) {
        // The database refused the transaction; one by one, the texts at least stay in memory, as
        // a single record's save does.
        for (const Pending& pending : _pending) pending.core->Write(pending.sealed);
        return;
    }
    for (const Pending& pending : _pending) pending.core->Written(pending.sealed);
}
