// The local analytics log.
#include "platform/AnalyticsService.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "platform/ServiceCall.h"

std::filesystem::path LocalAnalytics::LogFile() {
    const auto& dir = engine::Engine::Get().Options().dataDir;
    return dir.empty() ? std::filesystem::path() : dir / FOLDER / FILE_NAME;
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> _onDone) {
    DependencyStatus status = DependencyStatus::unavailable_missing;
    const auto file = LogFile();
    if (!file.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::app);
        status = !ec && out ? DependencyStatus::available : DependencyStatus::unavailable_other;
    }
    ServiceCall::Later([status, done = std::move(_onDone)] {
        if (done) done(status);
    });
}

void LocalAnalytics::LogEvent(const std::string& _name, const std::string& _param,
                              const std::string& _value) {
    const auto file = LogFile();
    if (file.empty()) return;
    const int64_t ticks = engine::Clock::Main().LocalTicks();
    const nlohmann::json line = {{"time", engine::DateTime::FromTicks(ticks).ToString()},
                                 {"name", _name},
                                 {"param", _param},
                                 {"value", _value}};
    std::ofstream out(file, std::ios::app);
    // An event that cannot be written is lost; analytics never stops the game.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}
