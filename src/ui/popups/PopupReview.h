// The store-review request: five stars; four or five open the store page first.
#pragma once

#include <array>

#include "ui/Popup.h"

class UIButton;

class PopupReview : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 700;
    static constexpr int STAR_CNT = 5;
    // More stars than this open the store.
    static constexpr int STORE_STAR_THRESHOLD = 3;

    PopupReview() : Popup("PopupReview") {}
    std::string_view TypeName() const override { return "PopupReview"; }

    // Bound to star button _cnt (1 to 5).
    void ClickStar(int _cnt);
    void ClickBack() override { Popup::ClickBack(); }
    bool IsStarLit(int _idx) const;

protected:
    void OnInit() override;
    void OnFree() override;
    void OnApplicationPause(bool _paused) override { mIsAway = _paused; }

private:
    engine::Routine ProcessClickStar(int _cnt);

    std::array<UIButton*, STAR_CNT> mStars{};
    bool mIsAway = false;
};
