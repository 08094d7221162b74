// The show after a won deal: a banner with its light, one of two card shows, and the way on to the
// result popup (a skip control, or by itself after five seconds).
#pragma once

#include <array>
#include <vector>

#include "engine/Widgets.h"
#include "ui/OBJ.h"

class CardObj;
class UITextFont;

class StageClearMgr final : public OBJ {
public:
    static constexpr int SHOW_ONE_COLUMNS = 4;
    static constexpr int SHOW_ONE_CARDS = 39;
    static constexpr int SHOW_TWO_CARDS = 26;

    StageClearMgr() : OBJ("StageClearMgr") {}
    std::string_view TypeName() const override { return "StageClearMgr"; }

    // Plays the banner and one of the two shows (each half of the time), copies of _template.
    void Show(CardObj* _template);
    // Picks the show instead of drawing it (1 or 2), for checks and screenshots.
    void Show(CardObj* _template, int _show);
    // Cancels the scheduled hand-over and hides the show.
    void Finish();
    // A left-handed table's show: the columns of cards in the other order, the fan turning the other way.
    void SetMirrored(bool _mirrored) { mMirrored = _mirrored; }
    bool IsShowing() const { return mIsShowing; }
    int CurrentShow() const { return mCurrentShow; }

protected:
    void OnInit() override;
    void Update() override;

private:
    void Hide();
    void WaitForFinish();
    void ClickSkip();
    engine::Routine ProcessBanner();
    engine::Routine ProcessShowTwo();
    CardObj* CopyCard(engine::Node& _parent, CardObj* _template, int _suit, int _number);
    void ClearCopies();

    engine::Node* mImageInput = nullptr;
    std::array<engine::Canvas*, 3> mAnimGroups{};
    std::array<engine::Node*, SHOW_ONE_COLUMNS> mAnim1Groups{};
    engine::Node* mAnim2Group = nullptr;
    std::vector<engine::Vec2> mAnim2Places;
    engine::SpriteNode* mStageClearLight = nullptr;
    UITextFont* mBanner = nullptr;
    engine::Node* mSkipObj = nullptr;
    uint64_t mFinishCall = 0;
    bool mIsShowing = false;
    int mCurrentShow = 0;
    bool mMirrored = false;
};
