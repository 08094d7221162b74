// The game's packaged settings.
#include "engine/Settings.h"

#include <memory>

#include "engine/Errors.h"
#include "engine/ResourceStore.h"

namespace engine {

namespace {

std::unique_ptr<Settings> gMain;

std::unique_ptr<Settings> LoadFromStore() {
    const auto text = ResourceStore::Main().LoadText(Settings::ASSET_PATH);
    if (!text) FailPackagedData(Settings::ASSET_PATH, 0, "the settings file is missing");
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        FailPackagedData(Settings::ASSET_PATH, 0, "the settings file is not a JSON object");
    }
    return std::make_unique<Settings>(std::move(root));
}

}  // namespace

const Settings& Settings::Main() {
    if (!gMain) gMain = LoadFromStore();
    return *gMain;
}

void Settings::Reload() {
    gMain = LoadFromStore();
}

Settings::Settings(nlohmann::json _root, std::string _source)
    : mRoot(std::move(_root)), mSource(std::move(_source)) {}

const nlohmann::json* Settings::Find(std::string_view _path) const {
    const nlohmann::json* node = &mRoot;
    size_t start = 0;
    while (start <= _path.size()) {
        const size_t end = std::min(_path.find('.', start), _path.size());
        const std::string part(_path.substr(start, end - start));
        if (!node->is_object()) return nullptr;
        const auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        start = end + 1;
    }
    return node;
}

const nlohmann::json& Settings::Require(std::string_view _path) const {
    const auto* node = Find(_path);
    if (node == nullptr) FailPackagedData(mSource, 0, "missing setting \"" + std::string(_path) + "\"");
    return *node;
}

bool Settings::Has(std::string_view _path) const {
    return Find(_path) != nullptr;
}

std::string Settings::GetString(std::string_view _path) const {
    const auto& node = Require(_path);
    if (!node.is_string())
        FailPackagedData(mSource, 0, "setting \"" + std::string(_path) + "\" is not a text");
    return node.get<std::string>();
}

int64_t Settings::GetInt(std::string_view _path) const {
    const auto& node = Require(_path);
    if (!node.is_number_integer()) {
        FailPackagedData(mSource, 0, "setting \"" + std::string(_path) + "\" is not an integer");
    }
    return node.get<int64_t>();
}

std::vector<std::string> Settings::GetStrings(std::string_view _path) const {
    const auto& node = Require(_path);
    std::vector<std::string> out;
    if (node.is_array()) {
        for (const auto& item : node) {
            if (!item.is_string()) break;
            out.push_back(item.get<std::string>());
        }
        if (out.size() == node.size()) return out;
    }
    FailPackagedData(mSource, 0, "setting \"" + std::string(_path) + "\" is not a list of texts");
}

}  // namespace engine
