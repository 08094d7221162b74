// The table's options in the preference store.
#include "save/TableOptions.h"

#include "engine/PreferenceStore.h"

namespace TableOptions {

bool Get(eTABLE_OPTION _option) {
    if (!engine::PreferenceStore::HasMain()) return false;
    return engine::PreferenceStore::Main().GetInt(KEYS[static_cast<size_t>(_option)], 0) != 0;
}

void Set(eTABLE_OPTION _option, bool _on) {
    engine::PreferenceStore::Main().SetInt(KEYS[static_cast<size_t>(_option)], _on ? 1 : 0);
}

}  // namespace TableOptions
