// The report of a collection.
#include "progress/popups/PopupCollect.h"

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Drawables.h"
#include "save/UtilBigNumber.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupCollect)

PopupCollect* PopupCollect::OpenTown(int _buildingCnt, const INT& _gold) {
    auto* popup = Popup::Make<PopupCollect>("PopupCollect");
    popup->Show(_buildingCnt, _gold);
    return popup;
}

PopupCollect* PopupCollect::OpenGift(engine::SpriteRef _npc, eITEM_TYPE _itemType, int _itemCnt) {
    auto* popup = Popup::Make<PopupCollect>("PopupCollect");
    popup->Show(std::move(_npc), _itemType, _itemCnt);
    return popup;
}

void PopupCollect::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    mTitle = UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::COLLECTED_TITLE);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });
    mTopGroups[0] = panel.AddChild<engine::Node>("TopTown");
    mTopGroups[0]->SetPosition(0, 150);
    auto* rays =
        mTopGroups[0]->AddChild<engine::SpriteNode>("Rays", engine::SpriteStore::Get("Town/town#rays"));
    rays->SetSize(280, 280);
    auto* bubble =
        mTopGroups[0]->AddChild<engine::SpriteNode>("Icon", engine::SpriteStore::Get("Town/town#collect"));
    bubble->SetSize(130, 136);
    mTopGroups[1] = panel.AddChild<engine::Node>("TopNpc");
    mTopGroups[1]->SetPosition(0, 150);
    auto* glow = mTopGroups[1]->AddChild<engine::SpriteNode>("Glow", engine::SpriteStore::Circle(64));
    glow->SetColor(UiStyle::WELL);
    glow->SetSize(170, 170);
    mImageNpc = mTopGroups[1]->AddChild<engine::SpriteNode>("Npc");
    mTextMsg = UiStyle::AddLabel(panel, "Msg", 0, UiStyle::BODY_FONT, {0, 10}, {540, 100});
    mTextMsg->SetWrap(true);
    auto* well = panel.AddChild<engine::SpriteNode>("Counter", engine::SpriteStore::RoundedRect(30));
    well->SetColor(UiStyle::WELL);
    well->SetSize(320, 90);
    well->SetPosition(0, -110);
    mCounterIcon = well->AddChild<engine::SpriteNode>("Icon");
    mCounterIcon->SetSize(64, 64);
    mCounterIcon->SetPosition(-110, 0);
    mImageCounter = UiStyle::AddLabel(*well, "Num", 0, 42, {30, 0}, {220, 64}, UiStyle::INK, true);
    auto* ok = UiStyle::AddButton(panel, "OK", TextId::OK, UiStyle::ButtonKind::Confirm,
                                  {0, PopupLayout::ButtonRowY(PANEL_HEIGHT)}, UiStyle::BUTTON_WIDE);
    ok->AddOnClick([this] { ClickBack(); });
}

void PopupCollect::Show(int _buildingCnt, const INT& _gold) {
    Popup::Show();
    mTopGroups[0]->SetActive(true);
    mTopGroups[1]->SetActive(false);
    mTitle->SetID(TextId::COLLECTED_TITLE);
    mTextMsg->SetText(Localize::Format(TextId::COLLECTED_HOUSES, _buildingCnt));
    mCounterIcon->SetSprite(engine::SpriteStore::Get("Town/town#goods_1"));
    mImageCounter->SetText(Util::BigIntegerToString(_gold.ToBig(), 1000));
}

void PopupCollect::Show(engine::SpriteRef _npc, eITEM_TYPE _itemType, int _itemCnt) {
    Popup::Show();
    mTopGroups[0]->SetActive(false);
    mTopGroups[1]->SetActive(true);
    mImageNpc->SetSprite(std::move(_npc));
    mImageNpc->SetNativeSize();
    mTitle->SetID(TextId::NPC_GIFT_TITLE);
    mTextMsg->SetText(Localize::Get(TextId::NPC_GIFT));
    const int kind = static_cast<int>(_itemType);
    mCounterIcon->SetSprite(kind >= 1 && kind <= 3
                                ? engine::SpriteStore::Get("Town/town#goods_" + std::to_string(kind))
                                : nullptr);
    mImageCounter->SetText("x" + Util::BigIntegerToString(_itemCnt, 1000));
}

bool PopupCollect::IsTopGroupShown(int _group) const {
    return mTopGroups[static_cast<size_t>(_group)]->IsActiveSelf();
}
