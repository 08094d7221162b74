// The building popup: one building and the action of its state (buy, finish at once, confirm,
// collect), with its construction or production countdown.
#pragma once

#include <array>

#include "progress/Building.h"
#include "ui/Popup.h"

class BuildingInfo;
class UIButton;
class UITextFont;

class PopupBuildingInfo final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 880;
    enum { INFO_FOR_SALE = 0, INFO_BUILD, INFO_FINISHED, INFO_CNT };
    enum { BUTTON_BUY = 0, BUTTON_FINISH, BUTTON_CONFIRM, BUTTON_PRODUCTION, BUTTON_COLLECT, BUTTON_CNT };

    PopupBuildingInfo() : Popup("PopupBuildingInfo") {}
    std::string_view TypeName() const override { return "PopupBuildingInfo"; }

    static inline PopupBuildingInfo* Instance = nullptr;
    // Makes the popup and shows building _id.
    static PopupBuildingInfo* Open(int _id, Callback _onClose);
    // The button state a building status shows.
    static int StateOf(eBUILDING_STATUS _status);

    using Popup::Show;
    void Show(int _id, Callback _onClose);
    void ClickNext() override;
    void ClickBack() override;
    engine::Node* GetTutorialObj() const;

    // For checks.
    int ButtonState() const { return mButtonState; }
    bool IsButtonGroupShown(int _group) const;
    bool IsInfoShown(int _info) const;
    UITextFont* TextBuildTime() const { return mTextBuildTime; }
    UITextFont* TextGatheringTime() const { return mTextGatheringTime; }
    UITextFont* TextFinishNum() const { return mTextFinishNum; }
    BuildingInfo* Info() const { return mBuildingInfo; }

protected:
    void OnInit() override;
    void OnFree() override;
    // Also at quit, when OnFree does not run: the slot never outlives the object.
    void OnDestroy() override;

private:
    void SetButtonStatus(int _state);
    engine::Routine ProcessBuildTimer();
    engine::Routine ProcessGatheringTimer();
    void Close();

    BuildingInfo* mBuildingInfo = nullptr;
    UITextFont* mTitle = nullptr;
    std::array<engine::Node*, INFO_CNT> mInfoStatus{};
    std::array<engine::Node*, BUTTON_CNT> mButtonStatus{};
    UITextFont* mTextBuildTime = nullptr;
    std::array<UITextFont*, 2> mBuildCosts{};
    UITextFont* mTextNeed = nullptr;
    UITextFont* mTextConstructionTime = nullptr;
    UITextFont* mTextFinishNum = nullptr;
    UITextFont* mTextGainNum = nullptr;
    engine::Node* mGatheringTimer = nullptr;
    UITextFont* mTextGatheringTime = nullptr;
    Building::Book mBook;
    int mButtonState = -1;
    uint64_t mTimer = 0;
};
