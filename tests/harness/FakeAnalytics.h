// A scriptable analytics service for tests: it records every event, and its readiness check
// can fail or answer late.
#pragma once

#include <string>
#include <vector>

#include "harness/FakeReply.h"
#include "platform/AnalyticsService.h"

class FakeAnalytics final : public AnalyticsService {
public:
    struct Event {
        std::string name, param, value;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
    void SetOutcome(FakeOutcome _outcome) { mOutcome = _outcome; }
    FakeAnswers& Answers() { return mAnswers; }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> _onDone) override;
    void LogEvent(const std::string& _name, const std::string& _param, const std::string& _value) override {
        events.push_back({_name, _param, _value});
    }

private:
    FakeOutcome mOutcome = FakeOutcome::succeed;
    FakeAnswers mAnswers;
};
