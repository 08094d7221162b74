// One townsperson in the town: arrival, speech bubble, mission timer and mission reward by tap.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Drawables.h"
#include "progress/Npc.h"
#include "ui/OBJ.h"

namespace engine {
class SpriteNode;
}
class UIButton;
class UITextFont;

class NpcObj final : public OBJ {
public:
    enum { GROUP_NORMAL_DONE = 0, GROUP_SPECIAL_DONE = 1, GROUP_BUBBLE = 2, GROUP_CNT = 3 };
    static constexpr float BUBBLE_MIN_HEIGHT = 86;
    static constexpr float BUBBLE_PADDING = 40;

    NpcObj() : OBJ("NpcObj") {}
    std::string_view TypeName() const override { return "NpcObj"; }

    int ID = 0;
    int TYPE = 0;
    int MsgStatus() const { return mMsgStatus; }

    void Set(int _id);
    void ResetTownScripts();
    void SetPosX(float _x);
    float GetPosX() const;
    engine::Node* Root() const { return mRoot; }
    void StartMsgTimer(float _delay);
    void RefreshMsg();
    void Show();
    void StartTimer();
    void Click();
    // Townsfolk keep to the moonlight by night, as the houses do.
    void SetNight(bool _night);

    // For checks.
    bool IsGroupShown(int _group) const;
    UITextFont* TextMsg() const { return mTextMsg; }
    engine::Node* MsgBox() const { return mMsgBox; }
    UIButton* Body() const { return mBody; }
    int MsgIdx() const { return mMsgIdx; }

protected:
    void OnInit() override;

private:
    void BubbleStep();
    void CheckMissionTimer();
    engine::Routine ProcessShow();

    engine::Node* mRoot = nullptr;
    std::array<engine::SpriteNode*, 2> mImages{};
    UIButton* mBody = nullptr;
    std::array<engine::Node*, GROUP_CNT> mGroupStatus{};
    std::array<engine::SpriteNode*, 3> mGoods{};
    engine::SpriteNode* mMsgBox = nullptr;
    UITextFont* mTextMsg = nullptr;
    Npc::Book mBook;
    int mMsgIdx = 0;
    std::vector<std::string> mTownScripts;
    int mMsgStatus = 0;
    engine::CallId mMsgCall = 0;
    engine::CallId mTimerCall = 0;
    bool mNight = false;
};
