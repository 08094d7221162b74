// The keyboard and mouse shortcuts as the rules book and the manual list them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/TextId.h"
#include "engine/Keys.h"

struct KeyShortcut {
    // The keys, or (when keysText is set) a named group of them: the arrow keys, the wheel.
    std::array<engine::KeyPress, 2> keys{};
    int32_t keysText = 0;
    int32_t text = 0;
};

inline constexpr KeyShortcut KEY_SHORTCUTS[] = {
    {{}, TextId::KEYS_ARROWS, TextId::KEYS_MOVE_FOCUS},
    {{{{engine::Key::Enter}, {engine::Key::Space}}}, 0, TextId::KEYS_PICK_UP},
    {{{{engine::Key::Space}, {engine::LetterKey('d')}}}, 0, TextId::KEYS_DRAW},
    {{{{engine::LetterKey('z'), engine::MOD_CTRL}, {engine::LetterKey('u')}}},
     0,
     TextId::ITEM_NAME_FIRST + 5},
    {{{{engine::LetterKey('h')}}}, 0, TextId::ITEM_NAME_FIRST + 4},
    {{{{engine::LetterKey('s')}}}, 0, TextId::ITEM_NAME_FIRST + 3},
    {{{{engine::Key::Enter}}}, 0, TextId::KEYS_ACCEPT},
    {{{{engine::Key::Escape}}}, 0, TextId::KEYS_BACK},
    {{{{engine::FunctionKey(11)}, {engine::Key::Enter, engine::MOD_ALT}}}, 0, TextId::KEYS_FULL_SCREEN},
    {{}, TextId::KEYS_WHEEL, TextId::KEYS_SCROLL},
};

// The keys of a shortcut as their keycaps read ("Ctrl+Z / U"); _name gives a named group's text.
template <class TextOf>
std::string KeyShortcutKeys(const KeyShortcut& _shortcut, TextOf _name) {
    if (_shortcut.keysText != 0) return _name(_shortcut.keysText);
    std::string keys;
    for (const engine::KeyPress& key : _shortcut.keys) {
        if (key.key == engine::Key::None) continue;
        if (!keys.empty()) keys += " / ";
        keys += engine::KeyChordLabel(key);
    }
    return keys;
}

// The rules book's list in the player's language: a title line, then a line a shortcut.
std::string KeyShortcutsText();
