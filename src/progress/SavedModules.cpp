// The saved modules in bundle order.
#include "progress/SavedModules.h"

#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "save/User.h"

namespace {

template <class M>
constexpr SavedModule Of(const char* _member, void (*_clearBook)()) {
    return {_member, &M::SAVE_KEY, &M::SaveDataToString, &M::StringToSaveData,
            &M::Use, &M::Save,     &M::Unload,           _clearBook};
}

}  // namespace

const std::array<SavedModule, SAVED_MODULE_CNT>& SavedModules() {
    static const std::array<SavedModule, SAVED_MODULE_CNT> modules = {
        Of<Achievement>(Achievement::RECORD, &Achievement::ClearBook),
        Of<Building>(Building::RECORD, &Building::ClearBook),
        Of<Item>(Item::RECORD, &Item::ClearBook),
        Of<Npc>(Npc::RECORD, &Npc::ClearBook),
        Of<Quest>(Quest::RECORD, &Quest::ClearBook),
        Of<Theme>(Theme::RECORD, &Theme::ClearBook),
        Of<Tutorial>(Tutorial::RECORD, &Tutorial::ClearBook),
        Of<User>(User::RECORD, nullptr),
    };
    return modules;
}
