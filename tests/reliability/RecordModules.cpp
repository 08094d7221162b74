// The saved modules forgotten and used, and a little progress in each through their own operations.
#include "reliability/RecordModules.h"

#include "data/SaveConfig.h"
#include "harness/Modules.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "save/User.h"

void ForgetAllModules() {
    // The qualifier matters: without it the function would call itself.
    testing_support::ForgetAllModules();
    // These tests run the modules without a screen, where a shortage has no popup to open.
    Item::mOnShortage = nullptr;
}

void UseAllModules() {
    for (const auto& module : SavedModules()) module.use();
}

// Each block must change the module's saved text, because RecordDamage asserts that it differs
// from the cleared one.
void MakeProgressInEveryModule() {
    User::SetStage(12);
    User::SetPlayCount(INT(30));
    User::SetIsSound(false);
    User::Save();

    Item::AddCount(eITEM_TYPE::gold, INT(12345), false);
    Item::AddCount(eITEM_TYPE::hint, INT(3), false);
    Item::Save();

    // The table has to be read before front(), which is undefined on an empty list.
    Building::Use();
    Building::SetStatus(Building::GetIds().front(), eBUILDING_STATUS::ready);
    Building::Save();

    Quest::SetRewardStatus(0, 2);
    Quest::Save();

    Achievement::AddProgress(eACHIEVEMENT_TYPE::win, INT(3));
    Achievement::Save();

    Npc::SetOpenStatus(1, 1);
    Npc::Save();

    Theme::Use();
    Theme::SetOpen(Theme::GetList(eTHEME_TYPE::card).back(), true);
    Theme::Save();

    Tutorial::SetComplete(eTUTORIAL_TYPE::prologue, true);
    Tutorial::Save();
}

std::string RecordSalt(const std::string& _key) {
    return SaveConfig::AppIdentifier() + "." + _key;
}
