// The keyboard of SDL in the engine's keys.
#include "engine/SdlKeys.h"

#include <SDL.h>

namespace engine {

std::optional<KeyPress> KeyFromSdl(const SDL_KeyboardEvent& _event) {
    KeyPress press;
    const SDL_Keycode code = _event.keysym.sym;
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9) || code == SDLK_SPACE) {
        press.key = static_cast<Key>(code);
    } else if (code >= SDLK_F1 && code <= SDLK_F12) {
        press.key = FunctionKey(static_cast<int>(code - SDLK_F1) + 1);
    } else {
        switch (code) {
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                press.key = Key::Enter;
                break;
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                press.key = Key::Escape;
                break;
            case SDLK_TAB:
                press.key = Key::Tab;
                break;
            case SDLK_BACKSPACE:
                press.key = Key::Backspace;
                break;
            case SDLK_LEFT:
                press.key = Key::Left;
                break;
            case SDLK_RIGHT:
                press.key = Key::Right;
                break;
            case SDLK_UP:
                press.key = Key::Up;
                break;
            case SDLK_DOWN:
                press.key = Key::Down;
                break;
            case SDLK_HOME:
                press.key = Key::Home;
                break;
            case SDLK_END:
                press.key = Key::End;
                break;
            case SDLK_PAGEUP:
                press.key = Key::PageUp;
                break;
            case SDLK_PAGEDOWN:
                press.key = Key::PageDown;
                break;
            default:
                return std::nullopt;
        }
    }
    const Uint16 mod = _event.keysym.mod;
    if (mod & KMOD_CTRL) press.mods |= MOD_CTRL;
    if (mod & KMOD_ALT) press.mods |= MOD_ALT;
    if (mod & KMOD_SHIFT) press.mods |= MOD_SHIFT;
    press.repeat = _event.repeat != 0;
    return press;
}

}  // namespace engine
