// One button of the stage strip: a stage number on the current, cleared or locked picture, with a
// chest when a reward chest stands on that stage.
#pragma once

#include <cstdint>

#include "ui/OBJ.h"

namespace engine {
class SpriteNode;
}
class UIButton;
class UITextFont;

class StageItem final : public OBJ {
public:
    static constexpr float CHEST_SCALE_CURRENT = 0.4f;
    static constexpr float CHEST_SCALE_OTHER = 0.3f;
    static constexpr float CHEST_Y_CURRENT = 100;
    static constexpr float CHEST_Y_OTHER = 50;
    // The current, cleared and locked pictures.
    enum { IMAGE_CURRENT = 0, IMAGE_CLEARED = 1, IMAGE_LOCKED = 2 };

    StageItem() : OBJ("StageItem") {}
    std::string_view TypeName() const override { return "StageItem"; }

    int64_t Stage = 0;
    int ImageIndex = 0;
    bool IsLock() const { return mIsLock; }

    void Set(int64_t _stage, int64_t _curr);
    void RefreshLocalize();
    void RefreshChest(int64_t _curr);
    void SetPos(float _x);
    float GetPos() const { return Position().x; }
    void SetButtonLock(bool _b);
    void PlayAnim();
    void StopAnim();
    void Click();

    // For checks: the chest marker, its picture's slot (0 when hidden), the number text.
    engine::Node* Chest() const;
    int ChestSlot() const { return mChestSlot; }
    UIButton* ButtonBg() const { return mImageBg; }
    UITextFont* TextNum() const { return mTextNum; }

protected:
    void OnInit() override;

private:
    engine::Routine ProcessPulse();

    UIButton* mImageBg = nullptr;
    UITextFont* mTextNum = nullptr;
    engine::Node* mChest = nullptr;
    engine::SpriteNode* mImageChest = nullptr;
    int mChestSlot = 0;
    bool mIsLock = false;
    uint64_t mPulse = 0;
};
