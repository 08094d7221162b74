// Deferred answers of the platform services.
#include "platform/ServiceCall.h"

#include "engine/Clock.h"

void ServiceCall::Later(std::function<void()> _answer, double _seconds) {
    if (!_answer || !engine::Engine::Exists() || engine::Node::IsQuitting()) return;
    Post(std::move(_answer), _seconds, engine::Clock::Main().FrameCount());
}

void ServiceCall::Post(std::function<void()> _answer, double _seconds, int64_t _frame) {
    // Delayed calls rather than sequences: an answer often asks for the next one, and a call made
    // by a call always waits for the next round.
    Instance()->CallLater(
        _seconds,
        [answer = std::move(_answer), _frame]() mutable {
            if (engine::Clock::Main().FrameCount() == _frame) {
                Post(std::move(answer), 0, _frame);
                return;
            }
            answer();
        },
        true);
}
