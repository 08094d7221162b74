// The stage strip of the town screen: 13 recycled stage buttons around the player's stage, snapping
// to the nearest one, scaled by their distance from the centre.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Drawables.h"
#include "ui/OBJ.h"

namespace engine {
class SpriteNode;
}
class StageItem;
class StripScroll;

class StagePanel final : public OBJ {
public:
    static constexpr int DISPLAY_ITEM_CNT = 13;
    static constexpr float ITEM_SCALE = 0.82f;
    static constexpr float ITEM_OFFSET_X = 166.0f;
    // A fling slower than this snaps.
    static constexpr float SNAP_SPEED = 150.0f;
    static constexpr float LIMIT_LINE_X = 1162.0f;
    static constexpr float PLAY_MARK_LOW = 10, PLAY_MARK_HIGH = 30;

    StagePanel() : OBJ("StagePanel") {}
    std::string_view TypeName() const override { return "StagePanel"; }

    static inline StagePanel* Instance = nullptr;

    void RefreshItemChest();
    void RefreshItems();
    void ScrollValueChange();
    void ResetBound();
    void RescaleItems();
    void CheckItemButton();
    // The first pressable button and the play mark.
    std::vector<engine::Node*> GetTutorialObjs() const;

    // For the screen and checks.
    const std::vector<StageItem*>& Items() const { return mStageItems; }
    StripScroll* Scroll() const { return mUIScrollView; }
    engine::Node* Content() const { return mContent; }
    engine::Node* PlayMark() const { return mImagePlay; }
    int64_t CurrStage() const { return mCurrStage; }
    float BoundWidth() const { return mBoundWidth; }
    bool IsStopMovement = false;

protected:
    void OnInit() override;
    void OnFree() override;
    // Also at quit, when OnFree does not run: the slot never outlives the object.
    void OnDestroy() override;
    void OnQuit() override;
    void OnEnable() override;

private:
    void RemoveListeners();
    void OnBeginDrag();
    void OnEndDrag();
    void SetStripWidth(float _width);
    void StartPlayAnim(bool _in);
    engine::Routine ProcessPlayMark(bool _in);

    StripScroll* mUIScrollView = nullptr;
    engine::Node* mContent = nullptr;
    StageItem* mStageItemPrefab = nullptr;
    engine::SpriteNode* mImagePlay = nullptr;
    engine::Node* mLimitLine[2] = {nullptr, nullptr};
    float mBaseBoundWidth = 720;
    float mBoundWidth = 720;
    int64_t mCurrStage = 1;
    std::vector<StageItem*> mStageItems;
    uint64_t mPlayAnim = 0;
    engine::CallId mSettleCall = 0;
};
