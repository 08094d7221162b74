// The tutorial popup: a townsperson's text box paged to fit, a dimming mask with a cut-out and a
// frame over one object of the screen, a tapping finger, and the steps of the ten sequences.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/Tutorial.h"
#include "ui/Popup.h"

namespace engine {
class Button;
class SpriteNode;
}  // namespace engine
class UITextFont;

class PopupTutorial final : public Popup {
public:
    // Taps this soon after a step began are taken for the tap that ended the last one.
    static constexpr double TAP_GUARD_SECONDS = 0.5;
    static constexpr float FINGER_SHIFT_X = 22;
    static constexpr float BUILD_SHOW_WAIT = 0.1f;
    enum eFINGER { FINGER_UP = 0, FINGER_DOWN = 1 };

    PopupTutorial() : Popup("PopupTutorial") {}
    std::string_view TypeName() const override { return "PopupTutorial"; }

    // Starts _type at _step unless a sequence runs or _type is complete; true when it started.
    static bool CheckShow(eTUTORIAL_TYPE _type, int _step);
    static bool IsShowing() { return mIsShowing; }
    static eTUTORIAL_TYPE TutorialType() { return mTutorialType; }
    static int Step() { return mStep; }
    // The running popup, or null.
    static PopupTutorial* Running();

    // The full-screen tap: the next page, or the next step.
    void Click();
    // The back key: a tap, unless a highlight or a wait has switched the tap off.
    void ClickBack() override;

    // Pages of _text for a box where _fits tells whether a text fits: a blank line always starts a
    // page; a page that overflows ends before the word (or, without spaces, the character) that
    // does not fit.
    static std::vector<std::string> SplitPages(std::string_view _text,
                                               const std::function<bool(std::string_view)>& _fits);

    // The pages of _text in this popup's box, as the current speaker leaves room for it.
    std::vector<std::string> PagesFor(const std::string& _text);

    // For the screen and checks.
    bool IsBoxShown() const;
    bool IsTapEnabled() const;
    bool IsHighlighting() const { return !mLinkObjs.empty(); }
    int PageCount() const { return static_cast<int>(mListText.size()); }
    int PageIndex() const { return mTextIdx; }
    std::string PageText() const;
    UITextFont* TextMsg() const { return mTextMsg; }
    UITextFont* TextNpc() const { return mTextNpc; }
    engine::Node* Finger(int _i) const;
    engine::Button* HighlightButton() const {
        return mLinkButtons.empty() ? nullptr : mLinkButtons.front().Get();
    }
    // The cut-out, in the popup's canvas units.
    engine::Rect HoleRect() const { return mHole; }
    // The node that answers a tap on the highlight.
    engine::Node* TapTarget() const;

protected:
    void OnInit() override;
    void OnFree() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    enum class eMASK { off, full, hole };

    void Show(eTUTORIAL_TYPE _type, int _step);
    void ResetState();
    void ShowBox(eTUTORIAL_TYPE _type, int _step);
    void InitText(const std::string& _text);
    void ShowPage(int _idx);
    void SetBoxShown(bool _shown);
    void SetTapEnabled(bool _enabled);
    void SetMask(eMASK _mask, float _alpha);
    void Act();
    void MarkComplete();
    void Close();
    void AddButton(const std::vector<engine::Node*>& _objs, eFINGER _finger);
    void RemoveButton();
    void TapHighlight();
    void PlaceHighlight();
    void RaiseAboveOthers();
    void AnimateFinger();
    // Box hidden, tap off, until the building popup is ready (or gone); then box and tap back, and _then.
    engine::Routine ProcessWaitBuildingPopup(bool _ready, std::function<void()> _then);
    engine::Routine ProcessBuildCompleteShow();

    static inline bool mIsShowing = false;
    static inline eTUTORIAL_TYPE mTutorialType = eTUTORIAL_TYPE::none;
    static inline int mStep = 0;
    static inline double mTime = 0;

    engine::Node* mGroupMask = nullptr;
    std::array<engine::SpriteNode*, 4> mMaskSides{};
    engine::SpriteNode* mImageCircleMask = nullptr;
    engine::Button* mButton = nullptr;
    engine::Node* mLinkObjParent = nullptr;
    engine::Button* mTapProxy = nullptr;
    engine::SpriteNode* mImageHighlight = nullptr;
    engine::Node* mGroupFinger = nullptr;
    std::array<engine::SpriteNode*, 2> mFingers{};
    engine::SpriteNode* mRipple = nullptr;
    engine::Node* mGroupBox = nullptr;
    engine::SpriteNode* mImageNpc = nullptr;
    engine::Node* mNpcDisc = nullptr;
    engine::Node* mNameTag = nullptr;
    UITextFont* mTextNpc = nullptr;
    UITextFont* mTextMsg = nullptr;
    engine::SpriteNode* mNextMark = nullptr;

    std::vector<std::string> mListText;
    int mTextIdx = 0;
    bool mTapEnabled = true;

    std::vector<engine::Weak<engine::Node>> mLinkObjs;
    std::vector<engine::Weak<engine::Button>> mLinkButtons;
    int mFinger = FINGER_UP;
    engine::Rect mHole;
    engine::Vec2 mHoleOffset;
    eMASK mMask = eMASK::off;
    float mMaskAlpha = 0;
    float mMaskShown = 0;
    float mAnimTime = 0;
    uint64_t mWait = 0;
};
