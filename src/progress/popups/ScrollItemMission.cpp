// The achievement row.
#include "progress/popups/ScrollItemMission.h"

#include <fmt/format.h>

#include "progress/Achievement.h"
#include "progress/Item.h"
#include "progress/popups/GoodsCounter.h"
#include "progress/popups/PopupMission.h"
#include "progress/popups/PopupParts.h"
#include "save/SaveRecord.h"
#include "save/UtilBigNumber.h"
#include "sound/SndMgr.h"
#include "ui/UITextFont.h"

namespace {

eACHIEVEMENT_TYPE LineOf(int _idx) {
    return static_cast<eACHIEVEMENT_TYPE>(_idx + 1);
}

}  // namespace

void ScrollItemMission::Set(int _idx) {
    mIdx = _idx;
    const eACHIEVEMENT_TYPE type = LineOf(_idx);
    mTextName->SetText(Achievement::GetName(type));
    mTextDesc->SetText(Achievement::GetDescription(type));
    const mpz_class goal(static_cast<long>(Achievement::GetGoal(type)));
    mpz_class progress = Achievement::GetProgress(type).ToBig();
    if (progress > goal) progress = goal;
    // Gold runs into the millions: the rich line reads in short big-number text.
    const bool rich = type == eACHIEVEMENT_TYPE::rich;
    const std::string text =
        rich ? fmt::format("{}/{}", Util::BigIntegerToString(progress, PopupParts::BIG_NUMBER_LIMIT),
                           Util::BigIntegerToString(goal, PopupParts::BIG_NUMBER_LIMIT))
             : fmt::format("{}/{}", progress.get_str(), goal.get_str());
    SetProgress(text, goal > 0 ? mpq_class(progress, goal).get_d() : 0.0);
    if (!Achievement::IsReward(type)) {
        eITEM_TYPE item = eITEM_TYPE::none;
        int32_t count = 0;
        Achievement::GetRewardInfo(type, item, count);
        mImageCounter->Set(item, PopupParts::CountText(count));
        ShowStatus(Achievement::IsComplete(type) ? STATUS_REWARD : STATUS_RUNNING);
    } else {
        ShowStatus(STATUS_DONE);
    }
}

void ScrollItemMission::Click() {
    const eACHIEVEMENT_TYPE type = LineOf(mIdx);
    if (Achievement::IsReward(type) || !Achievement::IsComplete(type)) return;
    eITEM_TYPE item = eITEM_TYPE::none;
    int32_t count = 0;
    Achievement::GetRewardInfo(type, item, count);
    Item::AddCount(item, INT(count), true);
    Achievement::AddGoal(type);
    SaveTogether<Item, Achievement>();
    Achievement::CheckReadyToReward();
    Set(mIdx);
    SndMgr::Instance()->PlayEffOneShot(REWARD_SOUND, 1.0f);
    if (PopupMission::Instance != nullptr) PopupMission::Instance->RefreshNewIcon(1);
}
