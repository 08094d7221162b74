// Forgetting what every game module holds in memory, as a new launch of the game does. Inline, so
// programs that link the game without the rest of the harness (kill_session) can use it too.
#pragma once

#include "progress/DailyBonus.h"
#include "progress/Iap.h"
#include "progress/Item.h"
#include "progress/SavedModules.h"
#include "progress/StageReward.h"

namespace testing_support {

// Every saved module forgets its state and table, the modules with a table only forget it, and
// the goods display's refresh hook is dropped. The shortage hook stays: the shop sets it once at
// start-up.
inline void ForgetAllModules() {
    for (const SavedModule& module : SavedModules()) module.unload();
    for (const SavedModule& module : SavedModules()) {
        if (module.clearBook != nullptr) module.clearBook();
    }
    StageReward::ClearBook();
    DailyBonus::ClearBook();
    Iap::ClearBook();
    Item::mOnRefresh = nullptr;
}

}  // namespace testing_support
