// Where the table and the town's buildings start the tutorial's sequences.
#include "progress/popups/TutorialFlow.h"

#include "progress/Building.h"
#include "progress/Tutorial.h"
#include "progress/popups/PopupTutorial.h"

namespace {

bool Start(eTUTORIAL_TYPE _type) {
    return PopupTutorial::CheckShow(_type, 1);
}

}  // namespace

bool TutorialFlow::OnNewDeal() {
    return Start(eTUTORIAL_TYPE::how_to_play);
}

bool TutorialFlow::OnGameResultShown() {
    if (!Start(eTUTORIAL_TYPE::game_result)) return false;
    Tutorial::SetComplete(eTUTORIAL_TYPE::game_result, true);
    Tutorial::Save();
    return true;
}

void TutorialFlow::OnDecoBuilt(int _id) {
    if (_id >= Building::DECO_LAST_ID) Start(eTUTORIAL_TYPE::build_all);
}
