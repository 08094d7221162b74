// The shortcuts in the player's language.
#include "ui/KeyShortcuts.h"

#include "data/Localize.h"

std::string KeyShortcutsText() {
    std::string text = Localize::Get(TextId::KEYS_TITLE);
    for (const KeyShortcut& shortcut : KEY_SHORTCUTS) {
        const std::string keys = KeyShortcutKeys(shortcut, [](int32_t _id) { return Localize::Get(_id); });
        text += '\n';
        text += Localize::Format(TextId::KEYS_LINE, keys, Localize::Get(shortcut.text));
    }
    return text;
}
