// The rules book.
#include "ui/popups/PopupHowToPlay.h"

#include <fmt/format.h>

#include "data/Localize.h"
#include "engine/Texture.h"
#include "ui/KeyShortcuts.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UIScrollView.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"
#include "ui/UiTextId.h"
#include "ui/popups/HowToPlayPictures.h"

POPUP_FACTORY(PopupHowToPlay)

namespace {

// The page picture's share of the scrolling content, and the gap under the description.
constexpr float PICTURE_SPACE = 480;
constexpr float DESCRIPTION_TAIL = 10;
constexpr float VIEW_WIDTH = UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING + 20;
constexpr float TEXT_WIDTH = VIEW_WIDTH - 30;
constexpr float ARROW_SIZE = 96;
constexpr float ARROW_FONT = 52;
constexpr float PAGE_TITLE_HEIGHT = 56;

UIButton* AddArrow(engine::Node& _panel, const char* _name, const char* _mark, float _x, float _y) {
    auto* shade =
        _panel.AddChild<engine::SpriteNode>(std::string(_name) + "Shade", engine::SpriteStore::Circle(64));
    shade->SetColor(UiStyle::NEUTRAL_SHADE);
    shade->SetSize(ARROW_SIZE, ARROW_SIZE);
    shade->SetPosition(_x, _y - UiStyle::BUTTON_SHADE_DROP);
    auto* arrow = _panel.AddChild<UIButton>(_name, engine::SpriteStore::Circle(64));
    arrow->SetColor(UiStyle::NEUTRAL);
    arrow->SetSize(ARROW_SIZE, ARROW_SIZE);
    arrow->SetPosition(_x, _y);
    auto* mark = arrow->AddChild<engine::TextNode>("Mark", _mark);
    mark->SetFace({"Font/DejaVuSans-Bold.ttf", 0});
    mark->SetFontSize(ARROW_FONT);
    mark->SetColor(UiStyle::BUTTON_INK);
    mark->SetSize(ARROW_SIZE, ARROW_SIZE);
    mark->SetPosition(0, 3);
    return arrow;
}

}  // namespace

void PopupHowToPlay::OnInit() {
    Popup::OnInit();
    UiStyle::DressPanel(*Panel(), PANEL_HEIGHT, TextId::HOW_TO_PLAY);
    UiStyle::AddCloseButton(*Panel(), PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });

    const float top = UiStyle::ContentTop(PANEL_HEIGHT);
    mTextTitle = UiStyle::AddLabel(*Panel(), "PageTitle", TextId::RULES_TITLE_FIRST, UiStyle::BODY_FONT + 4,
                                   {0, top - PAGE_TITLE_HEIGHT * 0.5f},
                                   {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, PAGE_TITLE_HEIGHT},
                                   UiStyle::RIBBON, true);
    mTextTitle->SetWrap(false);
    mTextTitle->SetBestFit(true, UiStyle::SMALL_FONT);

    const float rowY = PopupLayout::ButtonRowY(PANEL_HEIGHT);
    const float viewTop = top - PAGE_TITLE_HEIGHT - 8;
    const float viewBottom = rowY + ARROW_SIZE * 0.5f + UiStyle::GAP;
    mScrollRect = Panel()->AddChild<UIScrollView>("Scroll", true);
    mScrollRect->SetSize(VIEW_WIDTH, viewTop - viewBottom);
    mScrollRect->SetPosition(0, (viewTop + viewBottom) * 0.5f);
    engine::Node* content = mScrollRect->Content();
    for (int i = 0; i < MAX_PAGE_CNT; ++i) {
        auto* page = content->AddChild<engine::Node>("Page" + std::to_string(i + 1));
        page->SetPosition(0, -PICTURE_SPACE * 0.5f);
        HowToPlayPictures::Build(*page, i);
        mPageGroups[i] = page;
    }
    mTextDescription =
        UiStyle::AddLabel(*content, "Description", 0, UiStyle::BODY_FONT, {0, 0}, {TEXT_WIDTH, 10});
    mTextDescription->SetPivot({0.5f, 1.f});
    mTextDescription->SetAlign(engine::TextAlign::Left, engine::TextVAlign::Top);
    mTextDescription->SetLineSpacing(UiStyle::BODY_LINE_SPACING);

    AddArrow(*Panel(), "Prev", "\xE2\x97\x80",
             -UiStyle::PANEL_WIDTH * 0.5f + UiStyle::PADDING + ARROW_SIZE * 0.5f, rowY)
        ->AddOnClick([this] { ClickArrow(-1); });
    AddArrow(*Panel(), "Next", "\xE2\x96\xB6",
             UiStyle::PANEL_WIDTH * 0.5f - UiStyle::PADDING - ARROW_SIZE * 0.5f, rowY)
        ->AddOnClick([this] { ClickArrow(1); });
    auto* pill = UiStyle::AddRounded(*Panel(), "PagePill", {200, 70}, UiStyle::WELL, 32);
    pill->SetPosition(0, rowY);
    mTextPage =
        UiStyle::AddLabel(*pill, "Page", 0, UiStyle::BODY_FONT, {0, 0}, {190, 64}, UiStyle::INK, true);
    Localize::AddChangedListener(this, "SetPage", [this] { SetPage(mCurrPage); });
}

void PopupHowToPlay::OnDestroy() {
    Localize::RemoveChangedListener(this, "SetPage");
    Popup::OnDestroy();
}

void PopupHowToPlay::Show() {
    Popup::Show(true, nullptr);
    mCurrPage = 0;
    SetPage(0);
}

void PopupHowToPlay::ClickArrow(int _dir) {
    mCurrPage += _dir;
    if (mCurrPage < 0) mCurrPage = MAX_PAGE_CNT - 1;
    if (mCurrPage > MAX_PAGE_CNT - 1) mCurrPage = 0;
    SetPage(mCurrPage);
}

bool PopupHowToPlay::OnKey(const engine::KeyPress& _key) {
    if (IsReady() && (_key.Is(engine::Key::Left) || _key.Is(engine::Key::Right))) {
        ClickArrow(_key.key == engine::Key::Left ? -1 : 1);
        return true;
    }
    return Popup::OnKey(_key);
}

void PopupHowToPlay::SetPage(int _page) {
    for (int i = 0; i < MAX_PAGE_CNT; ++i) mPageGroups[i]->SetActive(i == _page);
    mTextTitle->SetID(TextId::RULES_TITLE_FIRST + _page);
    std::string description = Localize::Get(TextId::RULES_PAGE_FIRST + _page);
    // The page on moving cards lists the keyboard's and the mouse's ways too.
    if (_page == KEYS_PAGE) description.append("\n\n").append(KeyShortcutsText());
    mTextDescription->SetText(description);
    LayContent();
    mTextPage->SetText(fmt::format("{}/{}", _page + 1, MAX_PAGE_CNT));
}

void PopupHowToPlay::LayContent() {
    // The description wraps at its width; its box grows to the text, under the picture.
    mTextDescription->SetSize(TEXT_WIDTH, 10);
    const float textHeight = mTextDescription->preferredHeight();
    mTextDescription->SetSize(TEXT_WIDTH, textHeight);
    mTextDescription->SetPosition(0, -PICTURE_SPACE);
    const float height = textHeight + PICTURE_SPACE + DESCRIPTION_TAIL;
    mScrollRect->SetContentSize({VIEW_WIDTH, height});
    mScrollRect->SetContentPos({0, 0});
    mScrollRect->SetEnabled(height > mScrollRect->Size().y);
}
