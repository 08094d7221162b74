// Key names in scripts and on shortcut lists.
#include "engine/Keys.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct NamedKey {
    Key key;
    std::string_view name;   // in scripts, lower case
    std::string_view label;  // as the keycap reads
};

constexpr std::array<NamedKey, 15> NAMED_KEYS{{
    {Key::Space, "space", "Space"},
    {Key::Enter, "enter", "Enter"},
    {Key::Enter, "return", "Enter"},
    {Key::Escape, "escape", "Esc"},
    {Key::Escape, "esc", "Esc"},
    {Key::Tab, "tab", "Tab"},
    {Key::Backspace, "backspace", "Backspace"},
    {Key::Left, "left", "Left"},
    {Key::Right, "right", "Right"},
    {Key::Up, "up", "Up"},
    {Key::Down, "down", "Down"},
    {Key::Home, "home", "Home"},
    {Key::End, "end", "End"},
    {Key::PageUp, "pageup", "PgUp"},
    {Key::PageDown, "pagedown", "PgDn"},
}};

std::string Lower(std::string_view _text) {
    std::string out(_text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ParseKey(std::string_view _name, Key& _out) {
    if (_name.size() == 1 && std::isalnum(static_cast<unsigned char>(_name[0]))) {
        _out = LetterKey(_name[0]);
        return true;
    }
    for (const auto& named : NAMED_KEYS) {
        if (named.name == _name) {
            _out = named.key;
            return true;
        }
    }
    if (_name.size() >= 2 && _name[0] == 'f') {
        int n = 0;
        for (const char c : _name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > 12) return false;
        _out = FunctionKey(n);
        return true;
    }
    return false;
}

}  // namespace

bool ParseKeyChord(std::string_view _text, KeyPress& _out) {
    const std::string text = Lower(_text);
    KeyPress press;
    size_t start = 0;
    while (true) {
        const size_t plus = text.find('+', start);
        const std::string_view part = std::string_view(text).substr(start, plus - start);
        if (plus == std::string::npos) {
            if (!ParseKey(part, press.key)) return false;
            _out = press;
            return true;
        }
        if (part == "ctrl" || part == "control") {
            press.mods |= MOD_CTRL;
        } else if (part == "alt") {
            press.mods |= MOD_ALT;
        } else if (part == "shift") {
            press.mods |= MOD_SHIFT;
        } else {
            return false;
        }
        start = plus + 1;
    }
}

std::string KeyChordLabel(const KeyPress& _key) {
    std::string label;
    if (_key.mods & MOD_CTRL) label += "Ctrl+";
    if (_key.mods & MOD_ALT) label += "Alt+";
    if (_key.mods & MOD_SHIFT) label += "Shift+";
    const auto code = static_cast<int>(_key.key);
    if (code > ' ' && code < 128) {
        label += static_cast<char>(std::toupper(code));
    } else if (_key.key >= Key::F1 && _key.key <= Key::F12) {
        label += 'F';
        label += std::to_string(code - static_cast<int>(Key::F1) + 1);
    } else {
        for (const auto& named : NAMED_KEYS) {
            if (named.key == _key.key) {
                label += named.label;
                break;
            }
        }
    }
    return label;
}

}  // namespace engine
