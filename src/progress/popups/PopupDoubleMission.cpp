// The double-reward offer.
#include "progress/popups/PopupDoubleMission.h"

#include "data/Localize.h"
#include "data/TextId.h"
#include "ui/UIButton.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupDoubleMission)

namespace {

constexpr float NPC_HEIGHT = 230;

}  // namespace

void PopupDoubleMission::OnInit() {
    PopupYesNo::OnInit();
    UiStyle::AddCloseButton(*Panel(), PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });
    // The townsperson stands on the panel's top edge, behind the ribbon.
    mImageNpc = Panel()->AddChild<engine::SpriteNode>("Npc");
    mImageNpc->SetSiblingIndex(0);
}

void PopupDoubleMission::Show(engine::SpriteRef _sprite, Callback _onYes, Callback _onNo) {
    PopupYesNo::Show(Localize::Get(TextId::DOUBLE_MISSION_OFFER), std::move(_onYes), std::move(_onNo));
    mImageNpc->SetSprite(_sprite);
    mImageNpc->SetActive(_sprite != nullptr);
    if (!_sprite) return;
    const engine::Vec2 natural = _sprite->NaturalSize();
    const float scale = natural.y > 0 ? NPC_HEIGHT / natural.y : 1.f;
    mImageNpc->SetSize(natural.x * scale, natural.y * scale);
    mImageNpc->SetPosition(-UiStyle::PANEL_WIDTH * 0.5f + 110, PANEL_HEIGHT * 0.5f + NPC_HEIGHT * 0.5f - 30);
}
