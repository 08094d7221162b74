// Keys, sealing, and the keeping of replaced texts.
#include "save/SaveRecord.h"

#include "data/DataMgr.h"
#include "engine/PreferenceStore.h"
#include "save/SaveConfig.h"
#include "save/Util.h"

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

void SaveRecordCore::Write(const std::string& _sealed) {
    auto& store = engine::PreferenceStore::Main();
    const std::string old = store.GetString(mKey);
    if (!old.empty() && old != _sealed) {
        // A text we have not seen open is checked here: it may have been put there by another build.
        const bool good = old != mDamaged && (old == mGood || Opens(old));
        store.SetString(good ? BackupKey() : QuarantineKey(), old);
    }
    store.SetString(mKey, _sealed);
    mGood = _sealed;
    mDamaged.clear();
}
