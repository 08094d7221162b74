// Deferred answers of the platform services.
#include "platform/ServiceCall.h"

void ServiceCall::Later(std::function<void()> _answer, double _seconds) {
    if (!_answer || !engine::Engine::Exists() || engine::Node::IsQuitting()) return;
    ServiceCall* self = Instance();
    self->StartRoutine(self->ProcessAnswer(std::move(_answer), _seconds));
}

engine::Routine ServiceCall::ProcessAnswer(std::function<void()> _answer, double _seconds) {
    co_await engine::NextFrame();
    if (_seconds > 0) co_await engine::RealSeconds(_seconds);
    _answer();
}
