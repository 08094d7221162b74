// A reward chest of the stage strip opening: its content drawn, credited and shown, doubled for a
// video.
#pragma once

#include <cstdint>

#include "data/ItemType.h"
#include "ui/Popup.h"

class AnimClip;
class GoodsIcon;
class UITextFont;

class PopupStageReward final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 820;
    static constexpr const char* OPEN_EVENT = "open";

    PopupStageReward() : Popup("PopupStageReward") {}
    std::string_view TypeName() const override { return "PopupStageReward"; }
    using Popup::Show;

    // Opens chest _order (1..3).
    void Show(int _order, Callback _onClose);
    // Without a slot: the first chest due at the player's stage.
    void Show(bool _ani, Callback _onClose) override;
    void ClickWatchAds();
    void ClickClaim();
    // Only the buttons close the chest.
    void ClickBack() override {}

    bool IsProcessing = false;
    eITEM_TYPE ItemType() const { return mItemType; }
    int64_t ItemCount() const { return mItemCount; }
    int Order() const { return mOrder; }
    float ResultAlpha() const;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Routine ProcessOpen();

    int mOrder = 1;
    eITEM_TYPE mItemType = eITEM_TYPE::gold;
    int64_t mItemCount = 0;
    bool mIsDoubled = false;
    engine::SpriteNode* mImageChest = nullptr;
    AnimClip* mAnimClipChest = nullptr;
    engine::Node* mCanvasGroupResult = nullptr;
    GoodsIcon* mImageItem = nullptr;
    UITextFont* mTextGainCnt = nullptr;
    engine::SpriteNode* mShine = nullptr;
    bool mOpened = false;
    bool mChestOpened = false;
};
