// The report of a collection: the gold of the town's houses, or a townsperson's gift.
#pragma once

#include <array>

#include "data/ItemType.h"
#include "engine/Texture.h"
#include "save/INT.h"
#include "ui/Popup.h"

namespace engine {
class SpriteNode;
}
class UITextFont;

class PopupCollect final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 700;

    PopupCollect() : Popup("PopupCollect") {}
    std::string_view TypeName() const override { return "PopupCollect"; }

    static PopupCollect* OpenTown(int _buildingCnt, const INT& _gold);
    static PopupCollect* OpenGift(engine::SpriteRef _npc, eITEM_TYPE _itemType, int _itemCnt);

    using Popup::Show;
    void Show(int _buildingCnt, const INT& _gold);
    void Show(engine::SpriteRef _npc, eITEM_TYPE _itemType, int _itemCnt);

    UITextFont* TextMsg() const { return mTextMsg; }
    UITextFont* Counter() const { return mImageCounter; }
    bool IsTopGroupShown(int _group) const;

protected:
    void OnInit() override;

private:
    std::array<engine::Node*, 2> mTopGroups{};
    engine::SpriteNode* mImageNpc = nullptr;
    UITextFont* mTitle = nullptr;
    UITextFont* mTextMsg = nullptr;
    engine::SpriteNode* mCounterIcon = nullptr;
    UITextFont* mImageCounter = nullptr;
};
