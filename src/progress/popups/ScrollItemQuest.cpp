// The quest row.
#include "progress/popups/ScrollItemQuest.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/Localize.h"
#include "data/TextId.h"
#include "progress/Item.h"
#include "progress/Quest.h"
#include "progress/popups/GoodsCounter.h"
#include "progress/popups/PopupMission.h"
#include "progress/popups/PopupParts.h"
#include "save/SaveRecord.h"
#include "sound/SndMgr.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

namespace {

constexpr float BAR_W = 300;
constexpr float BAR_H = 26;
constexpr float BUTTON_W = 170;
constexpr float LEFT = -ScrollItemQuest::WIDTH * 0.5f + 26;

}  // namespace

void ScrollItemQuest::OnInit() {
    SetSize(WIDTH, HEIGHT);
    auto* body = AddChild<engine::Node>("Body");
    body->SetPosition(0, -(HEIGHT + 14) * 0.5f);
    PopupParts::AddCell(*body, "Cell", {0, 0}, {WIDTH, HEIGHT}, PopupParts::CELL, UiStyle::PANEL_EDGE);
    const float textW = 340;
    mTextName = UiStyle::AddLabel(*body, "Name", 0, 32, {LEFT + textW * 0.5f, HEIGHT * 0.5f - 32},
                                  {textW, 44}, UiStyle::INK, true);
    mTextName->SetAlign(engine::TextAlign::Left);
    mTextName->SetWrap(false);
    mTextName->SetBestFit(true, 20);
    mTextDesc = UiStyle::AddLabel(*body, "Description", 0, 24, {LEFT + textW * 0.5f, 6}, {textW, 56},
                                  UiStyle::INK_SOFT);
    mTextDesc->SetAlign(engine::TextAlign::Left);
    mTextDesc->SetBestFit(true, 16);
    mBar = UiStyle::AddRounded(*body, "Bar", {BAR_W, BAR_H}, PopupParts::DISABLED, 13);
    mBar->SetPosition(LEFT + BAR_W * 0.5f, -HEIGHT * 0.5f + 34);
    mBarFill = UiStyle::AddRounded(*mBar, "Fill", {BAR_W, BAR_H}, UiStyle::CONFIRM, 13);
    mTextProgress =
        UiStyle::AddLabel(*mBar, "Progress", 0, 22, {0, 1}, {BAR_W, BAR_H}, UiStyle::BUTTON_INK, true);
    mTextProgress->SetOutline(2, PopupParts::DISABLED_SHADE);

    const float right = WIDTH * 0.5f - BUTTON_W * 0.5f - 18;
    mImageCounter = body->AddChild<GoodsCounter>("Reward", engine::Vec2{BUTTON_W - 20, 48}, PopupParts::PILL,
                                                 PopupParts::COUNT_INK);
    mImageCounter->SetPosition(right + 8, 30);
    static const char* const NAMES[3] = {"Running", "Claim", "Done"};
    for (int s = 0; s < 3; ++s) {
        mButtonStatus[s] = body->AddChild<engine::Node>(NAMES[s]);
        mButtonStatus[s]->SetPosition(right, -38);
    }
    auto* running = UiStyle::AddButton(*mButtonStatus[STATUS_RUNNING], "Button", TextId::CLAIM,
                                       UiStyle::ButtonKind::Confirm, {0, 0}, BUTTON_W);
    PopupParts::SetButtonEnabled(*running, false, UiStyle::ButtonKind::Confirm);
    mButtonClaim = UiStyle::AddButton(*mButtonStatus[STATUS_REWARD], "Button", TextId::CLAIM,
                                      UiStyle::ButtonKind::Confirm, {0, 0}, BUTTON_W);
    mButtonClaim->AddOnClick([this] { Click(); });
    PopupParts::AddTick(*mButtonStatus[STATUS_DONE], "Tick", 70)->SetPosition(0, 34);
    auto* claimed = UiStyle::AddLabel(*mButtonStatus[STATUS_DONE], "Label", TextId::CLAIMED, 26, {0, -20},
                                      {BUTTON_W, 36}, UiStyle::CONFIRM_SHADE, true);
    claimed->SetWrap(false);
    claimed->SetBestFit(true, 16);
}

void ScrollItemQuest::SetProgress(const std::string& _text, double _share) {
    mTextProgress->SetText(_text);
    const float share = static_cast<float>(std::clamp(_share, 0.0, 1.0));
    mBarFill->SetActive(share > 0.02f);
    const float w = std::max(BAR_H, BAR_W * share);
    mBarFill->SetSize(w, BAR_H);
    mBarFill->SetPosition(-BAR_W * 0.5f + w * 0.5f, 0);
    UiStyle::PatchSeams(*static_cast<engine::SpriteNode*>(mBarFill), 13);
}

void ScrollItemQuest::ShowStatus(int _status) {
    for (int s = 0; s < 3; ++s) mButtonStatus[s]->SetActive(s == _status);
    const bool done = _status == STATUS_DONE;
    mImageCounter->SetActive(!done);
    if (done) mTextProgress->SetText("");
    mBar->SetActive(!done);
}

void ScrollItemQuest::Set(int _idx) {
    mIdx = _idx;
    const Quest::Book book = Quest::GetBook(Quest::Get(_idx).id);
    mTextName->SetText(Localize::Get(book.name_id));
    mTextDesc->SetText(Quest::GetDescription(_idx));
    const int goal = Quest::GetGoal(_idx);
    const int progress = std::min(Quest::GetProgress(_idx), goal);
    SetProgress(fmt::format("{}/{}", progress, goal), goal > 0 ? static_cast<double>(progress) / goal : 0.0);
    if (!Quest::IsReward(_idx)) {
        eITEM_TYPE type = eITEM_TYPE::none;
        int32_t count = 0;
        Quest::GetRewardInfo(_idx, type, count);
        mImageCounter->Set(type, PopupParts::CountText(count));
        ShowStatus(Quest::IsComplete(_idx) ? STATUS_REWARD : STATUS_RUNNING);
    } else {
        ShowStatus(STATUS_DONE);
    }
}

void ScrollItemQuest::Click() {
    if (Quest::IsReward(mIdx) || !Quest::IsComplete(mIdx)) return;
    eITEM_TYPE type = eITEM_TYPE::none;
    int32_t count = 0;
    Quest::GetRewardInfo(mIdx, type, count);
    Item::AddCount(type, INT(count), true);
    Quest::SetRewardStatus(mIdx, 2);
    SaveTogether<Item, Quest>();
    Quest::CheckReadyToReward();
    ShowStatus(STATUS_DONE);
    SndMgr::Instance()->PlayEffOneShot(REWARD_SOUND, 1.0f);
    if (PopupMission::Instance != nullptr) PopupMission::Instance->RefreshNewIcon(0);
}

int ScrollItemQuest::ButtonStatus() const {
    for (int s = 0; s < 3; ++s)
        if (mButtonStatus[s]->IsActiveSelf()) return s;
    return -1;
}

const std::string& ScrollItemQuest::NameText() const {
    return mTextName->text();
}
const std::string& ScrollItemQuest::ProgressText() const {
    return mTextProgress->text();
}
bool ScrollItemQuest::IsCounterShown() const {
    return mImageCounter->IsActiveSelf();
}
