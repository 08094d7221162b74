// The game's packaged settings ("Config/settings.json"): identifiers, addresses and service ids.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Values are looked up by a dotted path ("services.leaderboard_wins"). A missing or mistyped
// setting is malformed packaged data and stops the game with the file named.
class Settings {
public:
    static constexpr const char* ASSET_PATH = "Config/settings";

    static const Settings& Main();
    // Reads the settings again from the resource store (tests that swap the asset folder).
    static void Reload();

    explicit Settings(nlohmann::json _root, std::string _source = ASSET_PATH);

    std::string GetString(std::string_view _path) const;
    int64_t GetInt(std::string_view _path) const;
    std::vector<std::string> GetStrings(std::string_view _path) const;
    bool Has(std::string_view _path) const;
    const nlohmann::json& Root() const { return mRoot; }

private:
    const nlohmann::json* Find(std::string_view _path) const;
    const nlohmann::json& Require(std::string_view _path) const;

    nlohmann::json mRoot;
    std::string mSource;
};

}  // namespace engine
