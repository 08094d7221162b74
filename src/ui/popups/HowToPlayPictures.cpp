// The rules book's pictures: small tables of real cards with arrows and taps that show each rule.
#include "ui/popups/HowToPlayPictures.h"

#include <string>

#include "engine/Drawables.h"
#include "engine/Texture.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"
#include "ui/UiTextId.h"

namespace HowToPlayPictures {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

enum Suit { SPADE = 1, DIAMOND = 2, HEART = 3, CLUB = 4 };

constexpr const char* SUIT_NAMES[] = {"", "spade", "diamond", "heart", "club"};
constexpr const char* SUIT_MARKS[] = {"", "\xE2\x99\xA0", "\xE2\x99\xA6", "\xE2\x99\xA5", "\xE2\x99\xA3"};
constexpr const char* RANK_MARKS[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr Color SUIT_RED = Color::Rgb(0xC8323C);
constexpr Color SUIT_BLACK = Color::Rgb(0x23262B);
constexpr Color SLOT = UiStyle::Mix(UiStyle::FELT, Color::White(), 0.16f);
constexpr Color ARROW = Color::Rgb(0xFFE08A);
constexpr Color GOOD = Color::Rgb(0x7CE07A);
constexpr Color CAPTION = Color::Rgb(0xFFFFFF);
constexpr float CARD_W = 80;
constexpr float CARD_H = 112;
constexpr float FAN_Y = 40;  // the visible strip of a card under another in a column
constexpr float CAPTION_FONT = 26;
constexpr const char* SYMBOL_FONT = "Font/DejaVuSans-Bold.ttf";

bool IsRed(int _suit) {
    return _suit == DIAMOND || _suit == HEART;
}

Node* AddCard(Node& _parent, int _suit, int _rank, Vec2 _pos, float _scale = 1) {
    const Vec2 size{CARD_W * _scale, CARD_H * _scale};
    const std::string front = std::string("Card/cards#front_1_") + SUIT_NAMES[_suit];
    auto frontSprite = engine::SpriteStore::Get(front);
    auto rankSprite = engine::SpriteStore::Get("Card/ranks#num_" + std::to_string(_rank));
    auto* card = _parent.AddChild<engine::SpriteNode>(
        std::string(RANK_MARKS[_rank]) + SUIT_NAMES[_suit],
        frontSprite ? frontSprite : engine::SpriteStore::RoundedRect(12));
    card->SetSize(size);
    card->SetPosition(_pos);
    const Color ink = IsRed(_suit) ? SUIT_RED : SUIT_BLACK;
    if (frontSprite && rankSprite) {
        auto* rank = card->AddChild<engine::SpriteNode>("Rank", rankSprite);
        rank->SetSize(size);
        rank->SetColor(ink);
        return card;
    }
    // Without the card art: a white card with its rank and suit written on it.
    auto* mark = card->AddChild<engine::TextNode>("Mark", std::string(RANK_MARKS[_rank]) + SUIT_MARKS[_suit]);
    mark->SetFace({SYMBOL_FONT, 0});
    mark->SetFontSize(28 * _scale);
    mark->SetColor(ink);
    mark->SetSize(size);
    mark->SetAlign(engine::TextAlign::Left, engine::TextVAlign::Top);
    return card;
}

Node* AddBack(Node& _parent, Vec2 _pos, float _scale = 1) {
    auto sprite = engine::SpriteStore::Get("Card/cards#back_1");
    auto* card =
        _parent.AddChild<engine::SpriteNode>("Back", sprite ? sprite : engine::SpriteStore::RoundedRect(12));
    if (!sprite) card->SetColor(Color::Rgb(0x2B4C9B));
    card->SetSize(CARD_W * _scale, CARD_H * _scale);
    card->SetPosition(_pos);
    return card;
}

// An empty pile: a faint outline with an optional letter.
Node* AddSlot(Node& _parent, Vec2 _pos, const std::string& _mark = {}) {
    auto* slot = UiStyle::AddRounded(_parent, "Slot", {CARD_W, CARD_H}, SLOT, 12);
    slot->SetPosition(_pos);
    if (!_mark.empty()) {
        auto* mark = slot->AddChild<engine::TextNode>("Mark", _mark);
        mark->SetFace({SYMBOL_FONT, 0});
        mark->SetFontSize(40);
        mark->SetColor(Color::White().WithAlpha(0.45f));
        mark->SetSize(CARD_W, CARD_H);
    }
    return slot;
}

Node* AddSymbol(Node& _parent, const std::string& _text, Vec2 _pos, float _size, Color _color,
                float _rotation = 0) {
    auto* symbol = _parent.AddChild<engine::TextNode>("Symbol", _text);
    symbol->SetFace({SYMBOL_FONT, 0});
    symbol->SetFontSize(_size);
    symbol->SetColor(_color);
    symbol->SetOutline(2, UiStyle::FELT_DARK);
    symbol->SetSize(_size * 2, _size * 1.4f);
    symbol->SetPosition(_pos);
    symbol->SetRotation(_rotation);
    return symbol;
}

// Arrows are the right arrow turned to point where the move goes.
Node* AddArrow(Node& _parent, Vec2 _pos, float _degrees, float _size = 56, Color _color = ARROW) {
    return AddSymbol(_parent, "\xE2\x9E\x9C", _pos, _size, _color, _degrees);
}

Node* AddCaption(Node& _parent, int _textId, Vec2 _pos, float _width = 200) {
    auto* caption =
        UiStyle::AddLabel(_parent, "Caption", _textId, CAPTION_FONT, _pos, {_width, 40}, CAPTION, true);
    caption->SetWrap(false);
    caption->SetBestFit(true, 18);
    caption->SetOutline(2, UiStyle::FELT_DARK);
    return caption;
}

// A finger's touch: two rings.
void AddTap(Node& _parent, Vec2 _pos) {
    auto* outer = _parent.AddChild<engine::SpriteNode>("Tap", engine::SpriteStore::Circle(64));
    outer->SetColor(Color::White().WithAlpha(0.35f));
    outer->SetSize(76, 76);
    outer->SetPosition(_pos);
    auto* inner = outer->AddChild<engine::SpriteNode>("Dot", engine::SpriteStore::Circle(32));
    inner->SetColor(Color::White().WithAlpha(0.85f));
    inner->SetSize(34, 34);
}

Node* AddFelt(Node& _parent) {
    // A dark rim with the felt inside it.
    auto* felt = UiStyle::AddRounded(_parent, "Felt", {WIDTH, HEIGHT},
                                     UiStyle::Mix(UiStyle::FELT, UiStyle::FELT_DARK, 0.5f), 28);
    UiStyle::AddRounded(*felt, "Inner", {WIDTH - 16, HEIGHT - 16}, UiStyle::FELT, 22);
    return felt;
}

// The goal: four foundations, each built by suit from Ace up, and the order they follow.
void Goal(Node& _felt) {
    AddCaption(_felt, TextId::CAPTION_FOUNDATIONS, {0, 196}, 400);
    const int suits[4] = {HEART, SPADE, DIAMOND, CLUB};
    const int heights[4] = {3, 2, 1, 0};
    for (int f = 0; f < 4; ++f) {
        const Vec2 pos{-180.f + 120.f * static_cast<float>(f), 100};
        AddSlot(_felt, pos, "A");
        for (int r = 1; r <= heights[f]; ++r)
            AddCard(_felt, suits[f], r, pos + Vec2{0, 4.f * static_cast<float>(r - 1)});
    }
    AddArrow(_felt, {0, -2}, 90, 48);
    // A, 2, 3 ... Q, K of one suit: the order every foundation follows.
    const int run[5] = {1, 2, 3, 12, 13};
    for (int i = 0; i < 5; ++i) {
        const float x = -200.f + 100.f * static_cast<float>(i);
        AddCard(_felt, HEART, run[i], {x, -100}, 0.8f);
        if (i == 2) AddSymbol(_felt, "\xE2\x80\xA6", {x + 50, -100}, 34, CAPTION);  // ellipsis
    }
    AddSymbol(_felt, "A \xE2\x86\x92 K", {0, -183}, 32, ARROW);
}

// Columns: down by one, red and black in turn; only a King fills an empty column.
void Columns(Node& _felt) {
    const Vec2 col1{-150, 150};
    AddBack(_felt, col1);
    AddBack(_felt, col1 + Vec2{0, -18});
    AddCard(_felt, SPADE, 13, col1 + Vec2{0, -36});
    AddCard(_felt, HEART, 12, col1 + Vec2{0, -36 - FAN_Y});
    AddCard(_felt, CLUB, 11, col1 + Vec2{0, -36 - 2 * FAN_Y});
    // The next card: a red ten goes onto the black jack.
    AddCard(_felt, DIAMOND, 10, {-20, -120})->SetRotation(-8);
    AddArrow(_felt, {-80, -70}, 150, 46);
    AddSymbol(_felt, "\xE2\x9C\x94", {30, -40}, 38, GOOD);  // check mark

    const Vec2 col3{160, 110};
    AddCaption(_felt, TextId::CAPTION_ONLY_KING, {160, 196}, 220);
    AddSlot(_felt, col3, "K");
    AddCard(_felt, HEART, 13, {160, -130});
    AddArrow(_felt, {160, -20}, 90, 46);
}

// The stock: a tap turns one card, or three, onto the waste.
void Stock(Node& _felt) {
    AddCaption(_felt, TextId::CAPTION_STOCK, {-196, 200}, 140);
    AddCaption(_felt, TextId::CAPTION_WASTE, {14, 200}, 200);
    const float rows[2] = {100, -120};
    const int drawn[2] = {1, 3};
    const int labels[2] = {TextId::DRAW_ONE, TextId::DRAW_THREE};
    const int cards[3][2] = {{7, SPADE}, {4, HEART}, {9, CLUB}};
    for (int row = 0; row < 2; ++row) {
        const float y = rows[row];
        for (int i = 0; i < 3; ++i)
            AddBack(_felt, {-200.f + 3.f * static_cast<float>(i), y + 3.f * static_cast<float>(i)});
        AddTap(_felt, {-185, y - 12});
        AddArrow(_felt, {-100, y}, 0, 44);
        for (int i = 0; i < drawn[row]; ++i) {
            AddCard(_felt, cards[i][1], cards[i][0], {-20.f + 34.f * static_cast<float>(i), y});
        }
        AddCaption(_felt, labels[row], {185, y}, 150);
    }
}

// Moving: a tap sends a card where it fits, a drag puts it where you like, and the card left
// face down turns over.
void Moving(Node& _felt) {
    AddCaption(_felt, TextId::CAPTION_FOUNDATIONS, {-150, 196}, 220);
    AddSlot(_felt, {-150, 115}, "A");
    AddBack(_felt, {-150, -50});
    AddCard(_felt, SPADE, 1, {-150, -84});
    AddTap(_felt, {-140, -100});
    AddArrow(_felt, {-150, 30}, 90, 44);
    AddCaption(_felt, TextId::CAPTION_TAP, {-40, -84}, 120);

    AddCard(_felt, CLUB, 7, {150, 140});
    auto* dragged = AddCard(_felt, HEART, 6, {150, -36});
    dragged->SetRotation(8);
    AddTap(_felt, {160, -56});
    AddArrow(_felt, {150, 50}, 90, 40);
    AddCaption(_felt, TextId::CAPTION_DRAG, {150, -118}, 160);

    // Under the ace a card waits face down; once uncovered it turns face up.
    AddBack(_felt, {-60, -170}, 0.6f);
    AddSymbol(_felt, "\xE2\x86\xBB", {0, -170}, 40, ARROW);  // turning arrow
    AddCard(_felt, DIAMOND, 8, {60, -170}, 0.6f);
}

// The helpers: undo, hint and shuffle, and the automatic finish.
void Helpers(Node& _felt) {
    const char* marks[3] = {"\xE2\x86\xB6", "?", "\xE2\x87\x84"};  // undo arrow, question, swap arrows
    const int names[3] = {TextId::ITEM_NAME_FIRST + 5, TextId::ITEM_NAME_FIRST + 4,
                          TextId::ITEM_NAME_FIRST + 3};
    const Color colors[3] = {UiStyle::NEUTRAL, UiStyle::STAR_ON, UiStyle::CANCEL};
    for (int i = 0; i < 3; ++i) {
        const Vec2 pos{-170.f + 170.f * static_cast<float>(i), 120};
        auto* ring = _felt.AddChild<engine::SpriteNode>("Item", engine::SpriteStore::Circle(64));
        ring->SetColor(Color::White());
        ring->SetSize(110, 110);
        ring->SetPosition(pos);
        auto* face = ring->AddChild<engine::SpriteNode>("Face", engine::SpriteStore::Circle(64));
        face->SetColor(colors[i]);
        face->SetSize(94, 94);
        auto* mark = face->AddChild<engine::TextNode>("Mark", marks[i]);
        mark->SetFace({SYMBOL_FONT, 0});
        mark->SetFontSize(52);
        mark->SetColor(Color::White());
        mark->SetSize(94, 94);
        AddCaption(_felt, names[i], pos + Vec2{0, -82}, 160);
    }
    // Every card face up: the rest flies home by itself.
    AddCaption(_felt, TextId::CAPTION_AUTO_FINISH, {0, -32}, 360);
    const int suits[4] = {HEART, SPADE, DIAMOND, CLUB};
    const int tops[4] = {12, 13, 12, 13};
    for (int f = 0; f < 4; ++f) {
        const Vec2 pos{-180.f + 120.f * static_cast<float>(f), -160};
        AddCard(_felt, suits[f], tops[f], pos, 0.7f);
        if (tops[f] == 12) AddCard(_felt, suits[f], 13, pos + Vec2{14, 44}, 0.7f)->SetRotation(-14);
    }
}

}  // namespace

void Build(engine::Node& _parent, int _page) {
    Node* felt = AddFelt(_parent);
    switch (_page) {
        case 0:
            Goal(*felt);
            break;
        case 1:
            Columns(*felt);
            break;
        case 2:
            Stock(*felt);
            break;
        case 3:
            Moving(*felt);
            break;
        default:
            Helpers(*felt);
            break;
    }
}

}  // namespace HowToPlayPictures
