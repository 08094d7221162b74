// The mission popup.
#include "progress/popups/PopupMission.h"

#include <algorithm>

#include "data/TextId.h"
#include "progress/Achievement.h"
#include "progress/Quest.h"
#include "progress/popups/PopupParts.h"
#include "progress/popups/ScrollItemMission.h"
#include "progress/popups/ScrollItemQuest.h"
#include "save/UtilTime.h"
#include "ui/Timer.h"
#include "ui/UIButton.h"
#include "ui/UIButtonTab.h"
#include "ui/UITextFont.h"
#include "ui/UIVScroll.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupMission)

namespace {

constexpr float PANEL_Y = -50;
constexpr float ROW_STEP = ScrollItemQuest::HEIGHT + 14;
constexpr float RESET_LINE = 60;

}  // namespace

void PopupMission::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    panel.SetPosition(0, PANEL_Y);
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::QUESTS);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });

    const float top = UiStyle::ContentTop(PANEL_HEIGHT);
    PopupParts::TabBar bar = PopupParts::AddTabBar(panel, {TextId::DAILY_QUESTS, TextId::ACHIEVEMENTS},
                                                   {0, top - 40}, ScrollItemQuest::WIDTH);
    mUIButtonTab = bar.tabs;
    mUIButtonTab->SetOnClick([this](int _tab) { SelectTab(_tab); });
    mNewIcons = {bar.newMarks[0], bar.newMarks[1]};

    const float bottom = -PANEL_HEIGHT * 0.5f + 30;
    static const char* const NAMES[2] = {"Quests", "Achievements"};
    for (int g = 0; g < 2; ++g) {
        // The quests leave a line at the bottom for the renewal time.
        const float listTop = top - 96, listBottom = bottom + (g == 0 ? RESET_LINE : 0.f);
        const PopupParts::ListPage page =
            PopupParts::AddListPage(panel, NAMES[g], ScrollItemQuest::WIDTH, listTop, listBottom, ROW_STEP,
                                    [g](engine::Node& _content, const std::string& _name) -> UIScrollItem* {
                                        if (g == 0) return _content.AddChild<ScrollItemQuest>(_name);
                                        return _content.AddChild<ScrollItemMission>(_name);
                                    });
        mGroups[g] = page.group;
        mUIVScrolls[g] = page.list;
    }
    auto* reset = UiStyle::AddRounded(*mGroups[0], "Reset", {ScrollItemQuest::WIDTH, RESET_LINE - 8},
                                      UiStyle::WELL, 20);
    reset->SetPosition(0, bottom + RESET_LINE * 0.5f - 6);
    auto* caption = UiStyle::AddLabel(*reset, "Caption", TextId::NEW_QUESTS_IN, 26, {-100, 0}, {330, 44},
                                      UiStyle::INK_SOFT);
    caption->SetAlign(engine::TextAlign::Right);
    caption->SetWrap(false);
    caption->SetBestFit(true, 18);
    mTextResetTime = UiStyle::AddLabel(*reset, "Time", 0, 30, {177, 0}, {180, 44}, UiStyle::INK, true);
    mTextResetTime->SetAlign(engine::TextAlign::Left);
}

void PopupMission::OnFree() {
    Release();
    Popup::OnFree();
}

void PopupMission::Release() {
    if (Instance == this) Instance = nullptr;
    Timer::RemoveListener(this, "UpdateTimer");
}

void PopupMission::Show(bool _ani, Callback _onClose) {
    Popup::Show(_ani, std::move(_onClose));
    Instance = this;
    PopupParts::ShowGoodsAbove(*this);
    RefreshNewIcon(0);
    RefreshNewIcon(1);
    mUIButtonTab->Set(0);
    const int counts[2] = {Quest::MAX_DISPLAY_COUNT, Achievement::MAX_CNT};
    for (int g = 0; g < 2; ++g) {
        mUIVScrolls[g]->Set(
            counts[g], [](UIScrollItem* _item) { static_cast<ScrollItemQuest*>(_item)->Set(_item->IDX); });
        if (mUIVScrolls[g]->IsInitialized) mUIVScrolls[g]->SetContentPos(0);
    }
    engine::Weak<PopupMission> self(this);
    Timer::Instance()->AddListener(this, "UpdateTimer", [self] {
        if (PopupMission* popup = self.Get()) popup->UpdateTimer();
    });
}

void PopupMission::Hide(bool _ani) {
    Release();
    PopupParts::ShowGoodsInTown();
    Popup::Hide(_ani);
}

void PopupMission::UpdateTimer() {
    mTextResetTime->SetText(Util::SecToStrEx(Quest::GetResetRemainTime()));
}

void PopupMission::SelectTab(int _tab) {
    mSelected = _tab;
    for (int g = 0; g < 2; ++g) mGroups[g]->SetActive(g == _tab);
}

void PopupMission::RefreshNewIcon(int _type) {
    const bool ready = _type == 0 ? Quest::IsReadyToReward() : Achievement::IsReadyToReward();
    mNewIcons[static_cast<size_t>(std::clamp(_type, 0, 1))]->SetActive(ready);
}

bool PopupMission::IsNewIconShown(int _tab) const {
    return mNewIcons[static_cast<size_t>(_tab)]->IsActiveSelf();
}
const std::string& PopupMission::ResetTimeText() const {
    return mTextResetTime->text();
}

std::vector<ScrollItemQuest*> PopupMission::Rows(int _tab) const {
    return PopupParts::ShownRows<ScrollItemQuest>(*mUIVScrolls[static_cast<size_t>(std::clamp(_tab, 0, 1))]);
}
