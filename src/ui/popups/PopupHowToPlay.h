// The rules book: five pages, each a picture and its description, turned with two arrows.
#pragma once

#include <array>

#include "ui/Popup.h"

class UIScrollView;
class UITextFont;

class PopupHowToPlay : public Popup {
public:
    static constexpr int MAX_PAGE_CNT = 5;
    static constexpr float PANEL_HEIGHT = 1140;
    // The page on moving cards, which also lists the keyboard and mouse shortcuts.
    static constexpr int KEYS_PAGE = 3;

    PopupHowToPlay() : Popup("PopupHowToPlay") {}
    std::string_view TypeName() const override { return "PopupHowToPlay"; }

    using Popup::Show;
    void Show() override;
    // Bound to the arrows with -1 and +1; wraps at both ends.
    void ClickArrow(int _dir);
    void SetPage(int _page);
    int CurrentPage() const { return mCurrPage; }
    void ClickBack() override { Popup::ClickBack(); }
    // Left and Right turn the pages, as the arrows do.
    bool OnKey(const engine::KeyPress& _key) override;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void LayContent();

    UIScrollView* mScrollRect = nullptr;
    std::array<engine::Node*, MAX_PAGE_CNT> mPageGroups{};
    UITextFont* mTextTitle = nullptr;
    UITextFont* mTextDescription = nullptr;
    UITextFont* mTextPage = nullptr;
    int mCurrPage = 0;
};
