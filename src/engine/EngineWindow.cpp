// The keyboard and the window's habits on the desktop: full screen and the back key.
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SdlWindowKeeper.h"

namespace engine {

void Engine::PressKey(KeyPress _key) {
    if (_key.Is(FunctionKey(11)) || _key.Is(Key::Enter, MOD_ALT)) {
        if (!_key.repeat) ToggleFullscreen();
        return;
    }
    if (_key.key == Key::Escape) {
        if (!_key.repeat) Input::Main().BackKey();
        return;
    }
    Input::Main().KeyDown(_key);
}

void Engine::ToggleFullscreen() {
    if (mWindowKeeper) mWindowKeeper->ToggleFullscreen();
}

bool Engine::IsFullscreen() const {
    return mWindowKeeper && mWindowKeeper->IsFullscreen();
}

}  // namespace engine
