// One house or decoration of the town: its look for each building status, its countdown, its gold
// label, collecting by tap and the build-complete sequence.
#pragma once

#include <array>
#include <string>

#include "progress/Building.h"
#include "ui/OBJ.h"

namespace engine {
class SpriteNode;
}
class UIButton;
class UITextFont;

class BuildingObj final : public OBJ {
public:
    // Status groups by displayed state.
    enum {
        GROUP_NONE = 0,
        GROUP_FOR_SALE,
        GROUP_BUILD,
        GROUP_BUILD_COMPLETE,
        GROUP_STANDING,
        GROUP_COLLECT,
        GROUP_CNT
    };

    BuildingObj() : OBJ("BuildingObj") {}
    std::string_view TypeName() const override { return "BuildingObj"; }

    int ID = 0;
    bool IsProcessBuildComplete() const { return mIsProcessBuildComplete; }
    engine::SpriteNode* IMG() const { return mImage; }
    bool IsDeco() const { return ID > Building::LAST_HOUSE_ID; }

    // A building in this state stands in the street, picture and all.
    static bool ShowsPicture(eBUILDING_STATUS _status);

    // _night picks the house's picture at once, so the other set is never read.
    void Set(int _id, bool _night = false);
    bool Refresh();
    float GetSx() const;
    float GetCenterX() const;
    float GetLimitX() const;
    engine::Node* GetImgObj() const;
    void SetStatus(int _status);
    void SetGoodsNum(int _num);
    void SetTime(int _idx, int _t);
    void Click();
    void BuildComplete();
    // Moonlight by night: the pictures are tinted, the lit windows keep their warmth.
    void SetNight(bool _night);

    // For the screen and checks.
    int ShownGroup() const;
    UITextFont* TextTime() const { return mTextTime; }
    UITextFont* TextGoodsNum() const { return mTextGoodsNum; }
    UIButton* ButtonObj() const { return mButton; }

protected:
    void OnInit() override;

private:
    engine::Routine ProcessBuildComplete();
    engine::Routine ProcessCollectIdle();
    engine::Routine ProcessCollectPop();
    void PlayCollectIdle();

    engine::SpriteNode* mImage = nullptr;
    UIButton* mButton = nullptr;
    std::array<engine::Node*, GROUP_CNT> mGroupStatus{};
    std::array<engine::Node*, 1> mTimerParents{};
    engine::Node* mTimerGroup = nullptr;
    UITextFont* mTextTime = nullptr;
    engine::Node* mAnimClipCollect = nullptr;
    UITextFont* mTextGoodsNum = nullptr;
    Building::Book mBook;
    bool mIsProcessBuildComplete = false;
    uint64_t mCollectAnim = 0;
    bool mCollectIdle = false;
};
