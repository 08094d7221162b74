// The building popup.
#include "progress/popups/PopupBuildingInfo.h"

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Drawables.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Quest.h"
#include "progress/popups/BuildingInfo.h"
#include "progress/popups/GoodsDisplayer.h"
#include "progress/popups/TownTextId.h"
#include "save/SaveRecord.h"
#include "save/UtilBigNumber.h"
#include "save/UtilTime.h"
#include "ui/PopupLayout.h"
#include "ui/PopupOK.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupBuildingInfo)

namespace {

constexpr float INFO_Y = 210;
constexpr float ICON = 52;
constexpr int TOWN_BAR_ORDER = 1;

engine::Node* Counter(engine::Node& _parent, const std::string& _name, const std::string& _icon,
                      engine::Vec2 _pos, UITextFont*& _text) {
    auto* group = _parent.AddChild<engine::Node>(_name);
    group->SetPosition(_pos);
    auto* well = group->AddChild<engine::SpriteNode>("Well", engine::SpriteStore::RoundedRect(26));
    well->SetColor(UiStyle::WELL);
    well->SetSize(220, 64);
    auto* icon = group->AddChild<engine::SpriteNode>("Icon", engine::SpriteStore::Get("Town/town#" + _icon));
    icon->SetSize(ICON, ICON);
    icon->SetPosition(-74, 0);
    _text = UiStyle::AddLabel(*group, "Num", 0, 34, {24, 0}, {150, 50}, UiStyle::INK, true);
    return group;
}

}  // namespace

PopupBuildingInfo* PopupBuildingInfo::Open(int _id, Callback _onClose) {
    auto* popup = Popup::Make<PopupBuildingInfo>("PopupBuildingInfo");
    popup->Show(_id, std::move(_onClose));
    return popup;
}

int PopupBuildingInfo::StateOf(eBUILDING_STATUS _status) {
    switch (_status) {
        case eBUILDING_STATUS::for_sale:
            return 0;
        case eBUILDING_STATUS::build:
            return 1;
        case eBUILDING_STATUS::build_complete:
            return 2;
        case eBUILDING_STATUS::ready:
            return 5;
        case eBUILDING_STATUS::gathering:
            return 3;
        case eBUILDING_STATUS::gathering_complete:
            return 4;
        default:
            return 5;
    }
}

void PopupBuildingInfo::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    mTitle = UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::HOUSE);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });
    mBuildingInfo = panel.AddChild<BuildingInfo>();
    mBuildingInfo->SetPosition(0, INFO_Y);

    // For sale: build time, both prices, the building it needs.
    auto* sale = mInfoStatus[INFO_FOR_SALE] = panel.AddChild<engine::Node>("InfoForSale");
    UiStyle::AddLabel(*sale, "TimeLabel", TextId::BUILD_TIME, UiStyle::SMALL_FONT, {-120, 50}, {240, 44},
                      UiStyle::INK_SOFT);
    mTextBuildTime = UiStyle::AddLabel(*sale, "Time", 0, 36, {120, 50}, {240, 48}, UiStyle::INK, true);
    UiStyle::AddLabel(*sale, "CostLabel", TextId::COST, UiStyle::SMALL_FONT, {0, -10}, {400, 40},
                      UiStyle::INK_SOFT);
    Counter(*sale, "Gold", "goods_1", {-120, -70}, mBuildCosts[0]);
    Counter(*sale, "Ticket", "goods_3", {120, -70}, mBuildCosts[1]);
    mTextNeed =
        UiStyle::AddLabel(*sale, "Need", 0, UiStyle::SMALL_FONT, {0, -140}, {520, 44}, UiStyle::CANCEL_SHADE);

    // Under construction: the countdown and the price of finishing now.
    auto* build = mInfoStatus[INFO_BUILD] = panel.AddChild<engine::Node>("InfoBuild");
    UiStyle::AddLabel(*build, "Label", TextId::UNDER_CONSTRUCTION, UiStyle::BODY_FONT, {0, 60}, {520, 48},
                      UiStyle::INK, true);
    mTextConstructionTime = UiStyle::AddLabel(*build, "Time", 0, 60, {0, -10}, {400, 80}, UiStyle::INK, true);
    UiStyle::AddLabel(*build, "PriceLabel", TextId::FINISH_PRICE, UiStyle::SMALL_FONT, {-110, -110},
                      {260, 44}, UiStyle::INK_SOFT);
    UITextFont* finish = nullptr;
    Counter(*build, "Ruby", "goods_2", {130, -110}, finish);
    mTextFinishNum = finish;

    auto* done = mInfoStatus[INFO_FINISHED] = panel.AddChild<engine::Node>("InfoFinished");
    auto* sparkle = done->AddChild<engine::SpriteNode>("Sparkle", engine::SpriteStore::Get("Town/town#rays"));
    sparkle->SetSize(300, 300);
    sparkle->SetPosition(0, -20);
    UiStyle::AddLabel(*done, "Label", TextId::CONSTRUCTION_COMPLETE, 44, {0, 10}, {540, 70},
                      UiStyle::CONFIRM_SHADE, true);
    UiStyle::AddLabel(*done, "Hint", TextId::TAP_TO_UNVEIL, UiStyle::SMALL_FONT, {0, -60}, {540, 44},
                      UiStyle::INK_SOFT);

    // Production: the countdown to the next gold; the frame with the yield stays while gold waits.
    mGatheringTimer = panel.AddChild<engine::Node>("GatheringTimer");
    UiStyle::AddLabel(*mGatheringTimer, "Label", TextId::NEXT_GOLD_IN, UiStyle::BODY_FONT, {0, 60}, {520, 48},
                      UiStyle::INK, true);
    mTextGatheringTime =
        UiStyle::AddLabel(*mGatheringTimer, "Time", 0, 60, {0, -10}, {400, 80}, UiStyle::INK, true);

    const float row = PopupLayout::ButtonRowY(PANEL_HEIGHT);
    mButtonStatus[BUTTON_BUY] = UiStyle::AddButton(panel, "Buy", TextId::BUY, UiStyle::ButtonKind::Confirm,
                                                   {0, row}, UiStyle::BUTTON_WIDE);
    mButtonStatus[BUTTON_FINISH] = UiStyle::AddButton(
        panel, "Finish", TextId::FINISH_NOW, UiStyle::ButtonKind::Neutral, {0, row}, UiStyle::BUTTON_WIDE);
    mButtonStatus[BUTTON_CONFIRM] = UiStyle::AddButton(
        panel, "Confirm", TextId::CONFIRM, UiStyle::ButtonKind::Confirm, {0, row}, UiStyle::BUTTON_WIDE);
    auto* frame = mButtonStatus[BUTTON_PRODUCTION] = panel.AddChild<engine::Node>("Production");
    frame->SetPosition(0, row + 130);
    UiStyle::AddLabel(*frame, "Label", TextId::GOLD_PER_CYCLE, UiStyle::SMALL_FONT, {-120, 0}, {240, 44},
                      UiStyle::INK_SOFT);
    UITextFont* gain = nullptr;
    Counter(*frame, "Gold", "goods_1", {120, 0}, gain);
    mTextGainNum = gain;
    mButtonStatus[BUTTON_COLLECT] = UiStyle::AddButton(
        panel, "Collect", TextId::COLLECT, UiStyle::ButtonKind::Confirm, {0, row}, UiStyle::BUTTON_WIDE);
    for (int b : {BUTTON_BUY, BUTTON_FINISH, BUTTON_CONFIRM, BUTTON_COLLECT})
        static_cast<UIButton*>(mButtonStatus[static_cast<size_t>(b)])->AddOnClick([this] { ClickNext(); });
}

void PopupBuildingInfo::OnFree() {
    if (Instance == this) Instance = nullptr;
    if (GoodsDisplayer::Exists()) GoodsDisplayer::Instance()->Show(TOWN_BAR_ORDER);
    Popup::OnFree();
}

void PopupBuildingInfo::Show(int _id, Callback _onClose) {
    Popup::Show(true, std::move(_onClose));
    Instance = this;
    mBook = Building::GetBook(_id);
    mTitle->SetID(_id <= Building::LAST_HOUSE_ID ? TextId::HOUSE : TextId::DECORATION);
    mBuildingInfo->Set(mBook);
    mTextBuildTime->SetText(Util::SecToStr(mBook.build_time));
    mBuildCosts[0]->SetText(Util::BigIntegerToString(mBook.build_gold, 1000));
    mBuildCosts[1]->SetText(std::to_string(mBook.build_ticket));
    mTextNeed->SetText(mBook.need_building > 0
                           ? Localize::Format(TextId::REQUIRES_BUILDING,
                                              Localize::Get(Building::GetBook(mBook.need_building).name_id))
                           : std::string());
    mTextGainNum->SetText(Util::BigIntegerToString(Building::GetCollectGold(_id), 1000));
    mTextFinishNum->SetText(std::to_string(Building::GetBuildCompleteRuby(mBook)));
    SetButtonStatus(StateOf(Building::GetStatus(_id)));
    GoodsDisplayer::Instance()->Show(Popup::CanvasOrder() + 1);
}

void PopupBuildingInfo::SetButtonStatus(int _state) {
    mButtonState = _state;
    for (auto* info : mInfoStatus) info->SetActive(false);
    for (auto* group : mButtonStatus) group->SetActive(false);
    mGatheringTimer->SetActive(false);
    if (mTimer != 0) StopRoutine(mTimer);
    mTimer = 0;
    switch (_state) {
        case 0:
            mInfoStatus[INFO_FOR_SALE]->SetActive(true);
            mButtonStatus[BUTTON_BUY]->SetActive(true);
            break;
        case 1:
            mInfoStatus[INFO_BUILD]->SetActive(true);
            mButtonStatus[BUTTON_FINISH]->SetActive(true);
            mTimer = StartRoutine(ProcessBuildTimer());
            break;
        case 2:
            mInfoStatus[INFO_FINISHED]->SetActive(true);
            mButtonStatus[BUTTON_CONFIRM]->SetActive(true);
            break;
        case 3:
            mButtonStatus[BUTTON_PRODUCTION]->SetActive(true);
            mGatheringTimer->SetActive(true);
            mTimer = StartRoutine(ProcessGatheringTimer());
            break;
        case 4:
            mButtonStatus[BUTTON_PRODUCTION]->SetActive(true);
            mButtonStatus[BUTTON_COLLECT]->SetActive(true);
            break;
        default:
            mButtonStatus[BUTTON_CONFIRM]->SetActive(true);
            break;
    }
}

engine::Routine PopupBuildingInfo::ProcessBuildTimer() {
    const auto write = [this](int _remain) {
        mTextConstructionTime->SetText(Util::SecToStr(std::max(0, _remain)));
        mTextFinishNum->SetText(std::to_string(Building::GetBuildCompleteRuby(mBook)));
    };
    write(mBook.build_time - Building::GetElapsedTime(mBook.id));
    while (true) {
        co_await engine::RealSeconds(1.0);
        const int remain = mBook.build_time - Building::GetElapsedTime(mBook.id);
        if (remain <= 0) {
            mTextConstructionTime->SetText("0");
            mTimer = 0;
            SetButtonStatus(2);
            co_return;
        }
        write(remain);
    }
}

engine::Routine PopupBuildingInfo::ProcessGatheringTimer() {
    const int cycle = Building::GetCollectTime(mBook.id);
    mTextGatheringTime->SetText(Util::SecToStr(std::max(0, cycle - Building::GetElapsedTime(mBook.id))));
    while (true) {
        co_await engine::RealSeconds(1.0);
        const int remain = cycle - Building::GetElapsedTime(mBook.id);
        if (remain <= 0) {
            mTextGatheringTime->SetText("0");
            mTimer = 0;
            SetButtonStatus(4);
            co_return;
        }
        mTextGatheringTime->SetText(Util::SecToStr(remain));
    }
}

void PopupBuildingInfo::ClickNext() {
    if (IsLocked()) return;
    const int id = mBook.id;
    switch (Building::GetStatus(id)) {
        case eBUILDING_STATUS::gathering_complete:
            if (Building::GetCollectTime(id) <= 0) {
                Building::SetStatus(id, eBUILDING_STATUS::ready);
                Building::Save();
            } else {
                Building::FinishCollect(id);
                Quest::AddProgress(eQUEST_TYPE::collect, 1);
                Achievement::AddProgress(eACHIEVEMENT_TYPE::collect, 1);
                SaveTogether<Item, Building, Quest, Achievement>();
            }
            break;
        case eBUILDING_STATUS::build:
            if (!Item::CheckCount(eITEM_TYPE::ruby, Building::GetBuildCompleteRuby(mBook), false, true, true))
                return;
            Building::SetStatus(id, eBUILDING_STATUS::build_complete);
            SaveTogether<Item, Building>();
            break;
        case eBUILDING_STATUS::for_sale:
            if (mBook.need_building > 0 &&
                Building::GetStatus(mBook.need_building) <= eBUILDING_STATUS::build) {
                Popup::Make<PopupOK>("PopupOK")->Show(Localize::Get(TextId::NEED_BUILDING_FIRST));
                return;
            }
            if (Item::Get(eITEM_TYPE::gold).ToBig() < mBook.build_gold) {
                Item::ShowPopupShortage(eITEM_TYPE::gold, true);
                return;
            }
            if (Item::Get(eITEM_TYPE::ticket).ToBig() < mBook.build_ticket) {
                Item::ShowPopupShortage(eITEM_TYPE::ticket, true);
                return;
            }
            Item::AddCount(eITEM_TYPE::gold, -mBook.build_gold, true);
            Item::AddCount(eITEM_TYPE::ticket, -mBook.build_ticket, true);
            Building::StartBuild(id);
            SaveTogether<Item, Building>();
            break;
        default:
            break;
    }
    Close();
}

void PopupBuildingInfo::Close() {
    Popup::ClickBack();
}

void PopupBuildingInfo::ClickBack() {
    if (!IsReady()) return;
    if (Building::GetStatus(mBook.id) == eBUILDING_STATUS::build_complete) {
        ClickNext();
        return;
    }
    Popup::ClickBack();
}

engine::Node* PopupBuildingInfo::GetTutorialObj() const {
    for (auto* group : mButtonStatus)
        if (group->IsActiveSelf()) return group;
    return nullptr;
}

bool PopupBuildingInfo::IsButtonGroupShown(int _group) const {
    return mButtonStatus[static_cast<size_t>(_group)]->IsActiveSelf();
}
bool PopupBuildingInfo::IsInfoShown(int _info) const {
    return mInfoStatus[static_cast<size_t>(_info)]->IsActiveSelf();
}

void PopupBuildingInfo::OnDestroy() {
    Popup::OnDestroy();
    if (Instance == this) Instance = nullptr;
}
