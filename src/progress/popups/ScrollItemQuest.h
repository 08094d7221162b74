// One daily quest of the mission popup: name, description, progress, reward and its button.
#pragma once

#include <array>

#include "ui/UIScrollItem.h"

class GoodsCounter;
class UIButton;
class UITextFont;

class ScrollItemQuest : public UIScrollItem {
public:
    static constexpr float WIDTH = 560;
    static constexpr float HEIGHT = 170;
    static constexpr int STATUS_RUNNING = 0;
    static constexpr int STATUS_REWARD = 1;
    static constexpr int STATUS_DONE = 2;
    static constexpr const char* REWARD_SOUND = "Sound/se_reward00";

    explicit ScrollItemQuest(std::string _name) : UIScrollItem(std::move(_name)) {}
    std::string_view TypeName() const override { return "ScrollItemQuest"; }

    virtual void Set(int _idx);
    virtual void Click();

    int ButtonStatus() const;
    const std::string& NameText() const;
    const std::string& ProgressText() const;
    bool IsCounterShown() const;
    UIButton* ClaimButton() const { return mButtonClaim; }

protected:
    void OnInit() override;
    void ShowStatus(int _status);
    // The progress bar's share, 0..1.
    void SetProgress(const std::string& _text, double _share);

    int mIdx = 0;
    UITextFont* mTextName = nullptr;
    UITextFont* mTextDesc = nullptr;
    UITextFont* mTextProgress = nullptr;
    engine::Node* mBar = nullptr;
    engine::Node* mBarFill = nullptr;
    GoodsCounter* mImageCounter = nullptr;
    std::array<engine::Node*, 3> mButtonStatus{};
    UIButton* mButtonClaim = nullptr;
};
