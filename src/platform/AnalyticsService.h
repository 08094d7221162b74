// The analytics service as the game uses it, and its local implementation.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

class AnalyticsService {
public:
    // The first value is the only one that means ready.
    enum class DependencyStatus { available, unavailable_disabled, unavailable_missing, unavailable_other };
    virtual ~AnalyticsService() = default;
    // Checks (and where it can, repairs) what the service needs; answers once, in a later frame.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> _onDone) = 0;
    virtual void LogEvent(const std::string& _name, const std::string& _param, const std::string& _value) = 0;
};

// Events go to <data folder>/analytics/events.log, one JSON object a line, and never leave the
// machine. The service is ready once that file can be opened for appending.
class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr const char* FOLDER = "analytics";
    static constexpr const char* FILE_NAME = "events.log";
    static std::filesystem::path LogFile();

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> _onDone) override;
    void LogEvent(const std::string& _name, const std::string& _param, const std::string& _value) override;
};
