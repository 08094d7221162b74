// The base of every scene object of the game, and of windows.
#include "ui/OBJ.h"

#include "engine/Clock.h"
#include "ui/MobileUtil.h"

float OBJ::FRAME_DELTA_TIME_FOR_SCALE() {
    return engine::Clock::Main().TimeScale() * FRAME_DELTA_TIME;
}

void OBJ::OnCreate() {
    OnInit();
}

void OBJ::OnApplicationQuit() {
    OnQuit();
}

void OBJ::OnDestroy() {
    // The engine has already cancelled the object's delayed calls and sequences.
    if (!IsQuit()) OnFree();
}

uint64_t OBJ::WaitForDelay(float _delay, std::function<void()> _callback) {
    return StartRoutine(ProcessWaitForDelay(_delay, std::move(_callback)));
}

engine::Routine OBJ::ProcessWaitForDelay(float _delay, std::function<void()> _callback) {
    co_await engine::Seconds(_delay);
    if (_callback) _callback();
}

void WND::OnInit() {
    MobileUtil::Instance()->PushBackKeyEvent(BackKeyEvent(this, "ClickBack", [this] { ClickBack(); }));
}

bool WND::OnKey(const engine::KeyPress& _key) {
    if (!_key.Is(engine::Key::Enter) || _key.repeat) return false;
    ClickAccept();
    return true;
}

void WND::OnFree() {
    MobileUtil::PopBackKeyEvent(BackKeyEvent(this, "ClickBack", {}));
}
