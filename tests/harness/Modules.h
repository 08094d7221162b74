// Forgetting what every game module holds in memory, as a new launch of the game does. Inline, so
// programs that link the game without the rest of the harness (kill_session) can use it too.
#pragma once

#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/DailyBonus.h"
#include "progress/Iap.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/StageReward.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "save/User.h"

namespace testing_support {

// Every record module forgets its state, every table is read again on next use, and the goods
// display's refresh hook is dropped. The shortage hook stays: the shop sets it once at start-up.
inline void ForgetAllModules() {
    User::Unload();
    Item::Unload();
    Building::Unload();
    Quest::Unload();
    Achievement::Unload();
    Npc::Unload();
    Theme::Unload();
    Tutorial::Unload();
    Item::ClearBook();
    Building::ClearBook();
    Quest::ClearBook();
    Achievement::ClearBook();
    Npc::ClearBook();
    Theme::ClearBook();
    Tutorial::ClearBook();
    StageReward::ClearBook();
    DailyBonus::ClearBook();
    Iap::ClearBook();
    Item::mOnRefresh = nullptr;
}

}  // namespace testing_support
