// The shared pieces of the economy popups.
#include "progress/popups/PopupParts.h"

#include <algorithm>

#include <fmt/format.h>

#include "progress/popups/GoodsIcon.h"
#include "ui/UIButtonTab.h"

#include "progress/popups/GoodsDisplayer.h"
#include "save/UtilBigNumber.h"
#include "ui/Popup.h"
#include "ui/UIButton.h"
#include "ui/UIScrollView.h"
#include "ui/UITextFont.h"
#include "ui/UIVScroll.h"

namespace PopupParts {

namespace {

constexpr const char* SYMBOL_FACE = "Font/DejaVuSans-Bold.ttf";
constexpr const char* PLAY_MARK = "\xE2\x96\xB6";  // black right-pointing triangle
constexpr const char* TICK_MARK = "\xE2\x9C\x94";  // heavy check mark
constexpr float FILM_SIZE = 54;
constexpr float TAB_HEIGHT = 76;
constexpr int TAB_RADIUS = 24;
// The corner of the kit's buttons, in pixels of their picture.
constexpr int BUTTON_RADIUS = 32;
constexpr float GLOSS_LIFT = 0.16f;
// How much wider a list's view is than its rows.
constexpr float LIST_SIDE_ROOM = 20;

}  // namespace

std::string CountText(int64_t _count) {
    return fmt::format("x{}", _count);
}

std::string BigCountText(const mpz_class& _count) {
    return "x" + Util::BigIntegerToString(_count, BIG_NUMBER_LIMIT);
}

void ShowGoodsAbove(const Popup& _popup) {
    const int order = _popup.GetCanvas()->SortingOrder().value_or(Popup::CanvasOrder());
    GoodsDisplayer::Instance()->Show(order + 1);
}

void ShowGoodsInTown() {
    if (GoodsDisplayer::Exists()) GoodsDisplayer::Instance()->Show(TOWN_GOODS_ORDER);
}

GoodsPlace KeepGoodsPlace() {
    const GoodsDisplayer* bar = GoodsDisplayer::Instance();
    return {bar->CanvasOrder(), bar->IsShown()};
}

void RestoreGoodsPlace(const GoodsPlace& _place) {
    if (!GoodsDisplayer::Exists()) return;
    GoodsDisplayer* bar = GoodsDisplayer::Instance();
    bar->Show(_place.order);
    if (!_place.shown) bar->Hide();
}

void RefreshGoods() {
    if (GoodsDisplayer::Exists()) GoodsDisplayer::Instance()->Refresh();
}

UIButton* AddVideoButton(engine::Node& _parent, const std::string& _name, int _textId, engine::Vec2 _position,
                         float _width) {
    UIButton* button =
        UiStyle::AddButton(_parent, _name, _textId, UiStyle::ButtonKind::Neutral, _position, _width);
    auto* film = button->AddChild<engine::SpriteNode>("Film", engine::SpriteStore::RoundedRect(12));
    film->SetColor(engine::Color::White());
    film->SetSize(FILM_SIZE, FILM_SIZE * 0.74f);
    film->SetPosition(-_width * 0.5f + FILM_SIZE * 0.5f + 22, 2);
    auto* play = film->AddChild<engine::TextNode>("Play", PLAY_MARK);
    play->SetFace({SYMBOL_FACE, 0});
    play->SetFontSize(26);
    play->SetColor(UiStyle::NEUTRAL_SHADE);
    play->SetSize(FILM_SIZE, FILM_SIZE * 0.74f);
    play->SetPosition(2, 0);
    if (auto* label = dynamic_cast<UITextFont*>(button->FindChild("Label"))) {
        // The label moves right of the mark.
        const float left = -_width * 0.5f + FILM_SIZE + 30;
        const float right = _width * 0.5f - 16;
        label->SetSize(right - left, label->Size().y);
        label->SetPosition((left + right) * 0.5f, label->Position().y);
    }
    return button;
}

UIButton* AddPriceButton(engine::Node& _parent, const std::string& _name, engine::Vec2 _position,
                         float _width, UiStyle::ButtonKind _kind) {
    UIButton* button = UiStyle::AddButton(_parent, _name, 0, _kind, _position, _width);
    auto* ruby = button->AddChild<GoodsIcon>("Ruby", UiStyle::BUTTON_HEIGHT * 0.62f);
    ruby->Set(eITEM_TYPE::ruby);
    return button;
}

void SetPrice(UIButton& _button, int64_t _price) {
    auto* label = dynamic_cast<UITextFont*>(_button.FindChild("Label"));
    auto* ruby = _button.FindChild("Ruby");
    if (label == nullptr || ruby == nullptr) return;
    label->SetText(fmt::format("{}", _price));
    // Icon and number centred together.
    const float icon = ruby->Size().x;
    const float text = std::min(label->preferredWidth(), _button.Size().x - icon - 40);
    const float total = icon + 8 + text;
    ruby->SetPosition(-total * 0.5f + icon * 0.5f, 2);
    label->SetSize(text + 4, label->Size().y);
    label->SetPosition(-total * 0.5f + icon + 8 + text * 0.5f, label->Position().y);
}

TabBar AddTabBar(engine::Node& _parent, const std::vector<int>& _textIds, engine::Vec2 _position,
                 float _width) {
    TabBar bar;
    auto* row = _parent.AddChild<engine::Node>("Tabs");
    row->SetPosition(_position);
    bar.tabs = row->AddChild<UIButtonTab>("TabGroup");
    const float count = static_cast<float>(_textIds.size());
    const float gap = 12;
    const float w = (_width - gap * (count - 1)) / count;
    for (size_t i = 0; i < _textIds.size(); ++i) {
        const float x = -_width * 0.5f + w * 0.5f + static_cast<float>(i) * (w + gap);
        auto* button =
            row->AddChild<UIButton>("Tab" + std::to_string(i), engine::SpriteStore::RoundedRect(24));
        button->SetColor(engine::Color::Clear());
        button->SetSize(w, TAB_HEIGHT);
        button->SetPosition(x, 0);
        auto* off = UiStyle::AddRounded(*button, "Off", {w, TAB_HEIGHT - 10}, CELL_HEAD, TAB_RADIUS);
        off->SetPosition(0, -5);
        auto* on = UiStyle::AddRounded(*button, "On", {w, TAB_HEIGHT}, UiStyle::RIBBON, TAB_RADIUS);
        auto* label = UiStyle::AddLabel(*button, "Label", _textIds[i], UiStyle::BODY_FONT, {0, 0},
                                        {w - 20, TAB_HEIGHT - 14}, UiStyle::TITLE_INK, true);
        label->SetWrap(false);
        label->SetBestFit(true, 20);
        label->SetOutline(2, UiStyle::RIBBON_SHADE);
        auto* mark = button->AddChild<engine::SpriteNode>("New", engine::SpriteStore::Circle(32));
        mark->SetColor(UiStyle::CANCEL);
        mark->SetSize(30, 30);
        mark->SetPosition(w * 0.5f - 14, TAB_HEIGHT * 0.5f - 10);
        mark->SetActive(false);
        auto* bang = mark->AddChild<engine::TextNode>("Mark", "!");
        bang->SetFace({SYMBOL_FACE, 0});
        bang->SetFontSize(22);
        bang->SetSize(30, 30);
        bar.tabs->AddTab(button, off, on);
        bar.buttons.push_back(button);
        bar.newMarks.push_back(mark);
    }
    return bar;
}

ListPage AddListPage(engine::Node& _panel, const std::string& _name, float _rowWidth, float _top,
                     float _bottom, float _rowStep, RowMaker _makeRow) {
    ListPage page;
    page.group = _panel.AddChild<engine::Node>(_name);
    auto* view = page.group->AddChild<UIScrollView>("List", true);
    view->SetSize(_rowWidth + LIST_SIDE_ROOM, _top - _bottom);
    view->SetPosition(0, (_top + _bottom) * 0.5f);
    int made = 0;
    page.list = page.group->AddChild<UIVScroll>(
        view, [made, makeRow = std::move(_makeRow)](engine::Node& _content) mutable -> UIScrollItem* {
            return makeRow(_content, "Row" + std::to_string(made++));
        });
    page.list->ItemOffsetY = _rowStep;
    return page;
}

void SetButtonEnabled(UIButton& _button, bool _enabled, UiStyle::ButtonKind _kind) {
    engine::Color face = UiStyle::NEUTRAL, shade = UiStyle::NEUTRAL_SHADE;
    if (_kind == UiStyle::ButtonKind::Confirm) face = UiStyle::CONFIRM, shade = UiStyle::CONFIRM_SHADE;
    if (_kind == UiStyle::ButtonKind::Cancel) face = UiStyle::CANCEL, shade = UiStyle::CANCEL_SHADE;
    if (!_enabled) face = DISABLED, shade = DISABLED_SHADE;
    _button.SetColor(face);
    // Not the button's own dimmed look: it would dim the face and not the bars that patch it.
    _button.SetTouchable(_enabled);
    UiStyle::PatchSeams(_button, BUTTON_RADIUS);
    if (auto* gloss = dynamic_cast<engine::SpriteNode*>(_button.FindChild("Gloss"))) {
        // The kit's gloss is the face lifted a little towards white.
        auto lift = [](float _c) { return _c + (1.f - _c) * GLOSS_LIFT; };
        gloss->SetColor({lift(face.r), lift(face.g), lift(face.b), face.a});
        UiStyle::PatchSeams(*gloss, BUTTON_RADIUS - 6);
    }
    if (_button.Parent() != nullptr) {
        if (auto* under =
                dynamic_cast<engine::SpriteNode*>(_button.Parent()->FindChild(_button.Name() + "Shade"))) {
            under->SetColor(shade);
            UiStyle::PatchSeams(*under, BUTTON_RADIUS);
        }
    }
    if (auto* label = dynamic_cast<UITextFont*>(_button.FindChild("Label"))) label->SetOutline(2, shade);
}

engine::Node* AddTick(engine::Node& _parent, const std::string& _name, float _size) {
    auto* rim = _parent.AddChild<engine::SpriteNode>(_name, engine::SpriteStore::Circle(64));
    rim->SetColor(engine::Color::White());
    rim->SetSize(_size, _size);
    auto* disc = rim->AddChild<engine::SpriteNode>("Disc", engine::SpriteStore::Circle(64));
    disc->SetColor(TICK);
    disc->SetSize(_size * 0.86f, _size * 0.86f);
    auto* mark = rim->AddChild<engine::TextNode>("Mark", TICK_MARK);
    mark->SetFace({SYMBOL_FACE, 0});
    mark->SetFontSize(_size * 0.5f);
    mark->SetColor(engine::Color::White());
    mark->SetSize(_size, _size);
    return rim;
}

engine::SpriteNode* AddShine(engine::Node& _parent, float _size) {
    engine::SpriteRef rays = engine::SpriteStore::Get("Town/town#rays");
    auto* shine =
        _parent.AddChild<engine::SpriteNode>("Shine", rays ? rays : engine::SpriteStore::Circle(64));
    shine->SetSize(_size, _size);
    shine->SetColor(rays ? engine::Color::Rgb(0xFFE9A8, 0.85f) : engine::Color::Rgb(0xFFE9A8, 0.5f));
    return shine;
}

engine::SpriteNode* AddCell(engine::Node& _parent, const std::string& _name, engine::Vec2 _pos,
                            engine::Vec2 _size, engine::Color _face, engine::Color _edge, float _edgeWidth) {
    auto* edge = UiStyle::AddRounded(_parent, _name, {_size.x + 2 * _edgeWidth, _size.y + 2 * _edgeWidth},
                                     _edge, CELL_RADIUS + 2);
    edge->SetPosition(_pos);
    return UiStyle::AddRounded(*edge, "Face", _size, _face, CELL_RADIUS);
}

}  // namespace PopupParts
