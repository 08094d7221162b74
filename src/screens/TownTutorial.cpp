// The town's tutorial check.
#include "screens/TownTutorial.h"

#include "progress/Building.h"
#include "progress/Npc.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "progress/popups/PopupTutorial.h"
#include "screens/Menu.h"
#include "screens/MenuBg.h"
#include "screens/town/BuildingObj.h"
#include "screens/town/NpcObj.h"
#include "ui/Popup.h"

namespace {

constexpr int FIRST_HOUSE_ID = 1;
constexpr int BAKER_NPC_ID = 2;
constexpr int MISSION_NORMAL = 0;
constexpr int MISSION_SPECIAL = 1;

bool Start(eTUTORIAL_TYPE _type) {
    return PopupTutorial::CheckShow(_type, 1);
}

void ScrollToNpc(MenuBg& _town, int _id) {
    if (NpcObj* npc = _town.GetNpcObj(_id)) _town.SetContentPos(npc->GetPosX());
}

}  // namespace

void TownTutorial::Check() {
    Menu* menu = Menu::Instance;
    MenuBg* town = MenuBg::Instance;
    if (menu == nullptr || town == nullptr || menu->IsStageReward || Popup::IsShowing()) return;
    if (Start(eTUTORIAL_TYPE::prologue) || Start(eTUTORIAL_TYPE::build)) return;
    if (Tutorial::IsComplete(eTUTORIAL_TYPE::build) && Start(eTUTORIAL_TYPE::build_complete)) return;
    if (Tutorial::IsComplete(eTUTORIAL_TYPE::build_complete) &&
        Building::GetStatus(FIRST_HOUSE_ID) == eBUILDING_STATUS::gathering_complete &&
        Start(eTUTORIAL_TYPE::collect)) {
        town->SetContentPos(town->GetBuildingObj(FIRST_HOUSE_ID)->GetCenterX());
        return;
    }
    if (Npc::GetOwnerMission(MISSION_NORMAL) == BAKER_NPC_ID &&
        Npc::GetMissionRemainTime(MISSION_NORMAL) <= 0 && Start(eTUTORIAL_TYPE::npc_normal)) {
        ScrollToNpc(*town, BAKER_NPC_ID);
        return;
    }
    const int guest = Npc::GetOwnerMission(MISSION_SPECIAL);
    const NpcObj* guestObj = guest > 0 ? town->GetNpcObj(guest) : nullptr;
    if (guestObj != nullptr && guestObj->IsActiveSelf() && Npc::GetMissionRemainTime(MISSION_SPECIAL) <= 0 &&
        Start(eTUTORIAL_TYPE::npc_special)) {
        ScrollToNpc(*town, guest);
        return;
    }
    if ((Theme::GetCompleteUnolockID() > 0 && Start(eTUTORIAL_TYPE::theme)) ||
        Building::GetStatus(Building::DECO_LAST_ID) < eBUILDING_STATUS::ready)
        return;
    Start(eTUTORIAL_TYPE::build_all);
}
