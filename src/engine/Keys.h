// Keys of the keyboard as the game knows them, and their names in scripts and shortcut lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Letters and digits are their lower-case ASCII codes, space is ' '; the others lie above 255.
enum class Key : uint16_t {
    None = 0,
    Space = ' ',
    Enter = 256,
    Escape,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F12 = F1 + 11,
};

constexpr Key LetterKey(char _lower) {
    return static_cast<Key>(static_cast<unsigned char>(_lower));
}
constexpr Key FunctionKey(int _n) {
    return static_cast<Key>(static_cast<int>(Key::F1) + _n - 1);
}

enum KeyMod : uint8_t {
    MOD_NONE = 0,
    MOD_CTRL = 1,
    MOD_ALT = 2,
    MOD_SHIFT = 4,
};

struct KeyPress {
    Key key = Key::None;
    uint8_t mods = MOD_NONE;
    // Sent again by the keyboard while the key is held.
    bool repeat = false;

    bool Is(Key _key, uint8_t _mods = MOD_NONE) const { return key == _key && mods == _mods; }
    bool operator==(const KeyPress&) const = default;
};

// "ctrl+z", "alt+enter", "space", "f11", "left", "shift+tab": false when a part names no key.
bool ParseKeyChord(std::string_view _text, KeyPress& _out);
// The chord as a keyboard's legends read: "Ctrl+Z", "Alt+Enter", "Space", "F11", "Esc".
std::string KeyChordLabel(const KeyPress& _key);

}  // namespace engine
