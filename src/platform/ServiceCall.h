// Where the platform services' answers come from: the main thread, in a later frame, once.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/Singleton.h"

// Answers are delayed calls of this once-per-application object, so an answer never runs inside
// the call that asked for it and never on another thread. Answers still waiting when the
// application quits are dropped.
class ServiceCall final : public Singleton<ServiceCall> {
public:
    std::string_view TypeName() const override { return "ServiceCall"; }

    // Runs _answer in a later frame than this one, once _seconds of real time have passed.
    static void Later(std::function<void()> _answer, double _seconds = 0);

private:
    static void Post(std::function<void()> _answer, double _seconds, int64_t _frame);
};
