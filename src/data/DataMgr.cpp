// The sealed-text envelope and packaged data files.
#include "data/DataMgr.h"

#include <fmt/format.h>

#include "data/SaveConfig.h"
#include "data/UtilCrypto.h"
#include "engine/Errors.h"
#include "engine/ResourceStore.h"

namespace {

std::string Salt(std::string_view _key) {
    return SaveConfig::AppIdentifier() + "." + std::string(_key);
}

}  // namespace

std::string DataMgr::Encrypt(std::string_view _key, std::string_view _src) {
    const Data envelope{Util::Md5Sum(_src), std::string(_src)};
    return Util::AESEncrypt256(JsonHelper::ToJson(envelope), Salt(_key), _key);
}

std::string DataMgr::Decrypt(std::string_view _key, std::string_view _src) {
    return Open(_key, _src).value_or(std::string());
}

std::optional<std::string> DataMgr::Open(std::string_view _key, std::string_view _src) {
    if (_src.empty()) return std::nullopt;
    const std::string plain = Util::AESDecrypt256(_src, Salt(_key), _key);
    if (plain.empty()) return std::nullopt;
    const auto json = nlohmann::ordered_json::parse(plain, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto hash = json.find("hash");
    const auto src = json.find("src");
    if (hash == json.end() || src == json.end() || !hash->is_string() || !src->is_string()) {
        return std::nullopt;
    }
    std::string payload = src->get<std::string>();
    // Exact comparison: a digest written in lower case is not ours.
    if (Util::Md5Sum(payload) != hash->get_ref<const std::string&>()) return std::nullopt;
    return payload;
}

std::string DataMgr::AssetPath(std::string_view _filename) {
    return "Data/" + Util::Md5Sum(_filename);
}

std::string DataMgr::LoadFile(std::string_view _filename) {
    return LoadFileEncrypt(Util::Md5Sum(_filename), _filename);
}

std::string DataMgr::LoadFileEncrypt(std::string_view _digest, std::string_view _filename) {
    const std::string path = "Data/" + std::string(_digest);
    const auto text = engine::ResourceStore::Main().LoadText(path);
    if (!text) return {};
    // The data tool writes only texts that open; one that does not was changed after packaging,
    // and running on with an empty table would only hide that.
    auto plain = Open(_digest, *text);
    if (!plain) {
        engine::FailPackagedData(path, 0,
                                 fmt::format("the table \"{}\" does not open under its seal", _filename));
    }
    return std::move(*plain);
}
