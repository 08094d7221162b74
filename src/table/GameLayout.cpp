// The table's layout for a portrait phone: the top bar, the pile row, seven columns and the item bar.
#include "data/TextId.h"
#include "save/TableOptions.h"
#include "table/AnimTouch.h"
#include "table/Game.h"
#include "table/GameBg.h"
#include "table/StageClearMgr.h"
#include "table/TableLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

namespace {

using engine::Color;

constexpr Color HUD_BAR = Color::Rgb(0x000000, 0.28f);
constexpr Color HUD_INK = Color::Rgb(0xFFFFFF);
constexpr Color HUD_INK_SOFT = Color::Rgb(0xD8EBDD);
constexpr Color ROUND_FACE = Color::Rgb(0xFFF7E8);
constexpr Color ROUND_INK = Color::Rgb(0x2F5D45);
constexpr Color BADGE = Color::Rgb(0xE0684B);
constexpr Color PLUS_BADGE = Color::Rgb(0x4FA84A);
constexpr const char* SYMBOL_FACE = "Font/DejaVuSans-Bold.ttf";

// A blocker over the whole table: a tap on it ends a running hint.
class InputLock final : public engine::Node {
public:
    explicit InputLock(Game* _game) : Node("InputLock"), mGame(_game) {
        SetTouchable(true);
        SetTouchHandlers(engine::TOUCH_CLICK);
    }
    std::string_view TypeName() const override { return "InputLock"; }

protected:
    void OnClick(const engine::PointerEvent&) override { mGame->ClickInputLock(); }

private:
    Game* mGame;
};

// The stock's place: a tap on it draws (its cards never take touches themselves).
class StockAnchor final : public engine::Node {
public:
    explicit StockAnchor(Game* _game) : Node("Stock"), mGame(_game) {
        SetTouchable(true);
        SetTouchHandlers(engine::TOUCH_CLICK);
        SetSize(CardObj::WIDTH, CardObj::HEIGHT);
    }
    std::string_view TypeName() const override { return "StockAnchor"; }

protected:
    void OnClick(const engine::PointerEvent&) override { mGame->ClickStock(); }

private:
    Game* mGame;
};

engine::TextNode* AddSymbol(engine::Node& _parent, const char* _utf8, float _size, Color _color) {
    auto* symbol = _parent.AddChild<engine::TextNode>("Symbol", _utf8);
    symbol->SetFace({SYMBOL_FACE, 0});
    symbol->SetFontSize(_size);
    symbol->SetColor(_color);
    symbol->SetSize(_size * 1.6f, _size * 1.4f);
    return symbol;
}

UIButton* AddRoundButton(engine::Node& _parent, const std::string& _name, const char* _symbol,
                         engine::Vec2 _pos) {
    auto* button = _parent.AddChild<UIButton>(_name, engine::SpriteStore::Circle(64));
    button->SetColor(ROUND_FACE);
    button->SetSize(TableLayout::ROUND_BUTTON, TableLayout::ROUND_BUTTON);
    button->SetPosition(_pos);
    AddSymbol(*button, _symbol, 38, ROUND_INK);
    return button;
}

}  // namespace

void Game::BuildLayout() {
    mLeftHanded = TableOptions::Get(eTABLE_OPTION::left_handed);
    mShowMoves = TableOptions::Get(eTABLE_OPTION::move_counter);
    mShowDrawMode = TableOptions::Get(eTABLE_OPTION::draw_mode_shown);
    mTalonFan = {-TableLayout::Side(mLeftHanded), 0};
    mCardCanvas = AddChild<engine::Canvas>("Canvas", TableLayout::TABLE_ORDER);

    // Top bar: pause, score, stage, time, theme.
    mTop = mCardCanvas->AddChild<engine::Node>("Top");
    auto* bar = mTop->AddChild<engine::SpriteNode>("Bar");
    bar->SetColor(HUD_BAR);
    bar->SetSize(TableLayout::HUD_BAR_WIDTH, TableLayout::HUD_HEIGHT);
    bar->SetPosition(0, -TableLayout::HUD_HEIGHT * 0.5f);
    const float hudY = -TableLayout::HUD_HEIGHT * 0.5f;
    auto* pause =
        AddRoundButton(*mTop, "Pause", "\xE2\x9D\x9A\xE2\x9D\x9A", {-TableLayout::HUD_SIDE_X, hudY});
    pause->AddOnClick([this] { ClickPause(); });
    auto* theme = AddRoundButton(*mTop, "Theme", "\xE2\x99\xA0", {TableLayout::HUD_SIDE_X, hudY});
    theme->AddOnClick([this] { ClickTheme(); });
    // With the move counter the four fields stand closer together, narrower.
    const TableLayout::HudFields fieldX = TableLayout::HudFieldsX(mShowMoves);
    const float fieldWidth = mShowMoves ? TableLayout::HUD_NARROW_FIELD_WIDTH : TableLayout::HUD_FIELD_WIDTH;
    const engine::Vec2 valueBox{fieldWidth, 44};
    const engine::Vec2 captionBox{fieldWidth, 30};
    const float captionY = hudY + TableLayout::HUD_CAPTION_Y;
    const float valueY = hudY + TableLayout::HUD_VALUE_Y;
    UiStyle::AddLabel(*mTop, "ScoreCaption", TextId::SCORE, 24, {fieldX.score, captionY}, captionBox,
                      HUD_INK_SOFT);
    mTextScore = UiStyle::AddLabel(*mTop, "Score", 0, 36, {fieldX.score, valueY}, valueBox, HUD_INK, true);
    UiStyle::AddLabel(*mTop, "TimeCaption", TextId::TIME, 24, {fieldX.time, captionY}, captionBox,
                      HUD_INK_SOFT);
    mTextTime = UiStyle::AddLabel(*mTop, "Time", 0, 36, {fieldX.time, valueY}, valueBox, HUD_INK, true);
    if (mShowMoves) {
        UiStyle::AddLabel(*mTop, "MovesCaption", TextId::MOVES, 24, {fieldX.moves, captionY}, captionBox,
                          HUD_INK_SOFT);
        mTextMoves =
            UiStyle::AddLabel(*mTop, "Moves", 0, 36, {fieldX.moves, valueY}, valueBox, HUD_INK, true);
    }
    // The draw mode, when shown, is the stage's caption.
    const float stageWidth = mShowMoves ? fieldWidth : TableLayout::HUD_STAGE_WIDTH;
    if (mShowDrawMode) {
        mTextDrawMode = UiStyle::AddLabel(*mTop, "DrawMode", 0, 24, {fieldX.stage, captionY},
                                          {stageWidth, 30}, HUD_INK_SOFT);
    }
    mTextStage = UiStyle::AddLabel(*mTop, "Stage", 0, 34, {fieldX.stage, mShowDrawMode ? valueY : hudY},
                                   {stageWidth, 50}, HUD_INK, true);
    for (UITextFont* label : {mTextScore, mTextTime, mTextStage, mTextMoves, mTextDrawMode}) {
        if (label == nullptr) continue;
        label->SetWrap(false);
        label->SetBestFit(true, label == mTextDrawMode ? 16 : 20);
    }

    // Pile anchors, then the layers that fly and drag cards above every pile.
    auto* table = mTop->AddChild<engine::Node>("Table");
    for (int group = 0; group < FOUNDATION_CNT; ++group) {
        mFoundationParents[group] = table->AddChild<engine::Node>("Foundation" + std::to_string(group));
        mFoundationParents[group]->SetPosition(TableLayout::FoundationPos(group, mLeftHanded));
        mFoundationParents[group]->SetSize(CardObj::WIDTH, CardObj::HEIGHT);
    }
    mTalonParent = table->AddChild<engine::Node>("Talon");
    mTalonParent->SetPosition(TableLayout::TalonPos(mLeftHanded));
    mStockParent = table->AddChild<StockAnchor>(this);
    mStockParent->SetPosition(TableLayout::StockPos(mLeftHanded));
    for (int group = 0; group < TABLEAU_CNT; ++group) {
        mTableauParents[group] = table->AddChild<engine::Node>("Tableau" + std::to_string(group));
        mTableauParents[group]->SetPosition(TableLayout::TableauPos(group));
        mTableauParents[group]->SetSize(CardObj::WIDTH, CardObj::HEIGHT);
    }
    mMovingCardPenel = table->AddChild<engine::Node>("Moving");
    mDragCardPenel = table->AddChild<engine::Node>("Drag");

    // Item bar: shuffle, hint, undo with their counts, and the auto-complete button.
    mBottom = mCardCanvas->AddChild<engine::Node>("Bottom");
    static constexpr const char* ITEM_NAMES[ITEM_BUTTON_CNT] = {"Shuffle", "Hint", "Undo"};
    static constexpr const char* ITEM_SYMBOLS[ITEM_BUTTON_CNT] = {"\xE2\x87\x84", "?", "\xE2\x86\xB6"};
    static constexpr int ITEM_TEXTS[ITEM_BUTTON_CNT] = {
        TextId::ITEM_NAME_FIRST + 3, TextId::ITEM_NAME_FIRST + 4, TextId::ITEM_NAME_FIRST + 5};
    for (int index = 0; index < ITEM_BUTTON_CNT; ++index) {
        const engine::Vec2 pos = TableLayout::ItemPos(index, mLeftHanded);
        auto* button = mBottom->AddChild<UIButton>(ITEM_NAMES[index], engine::SpriteStore::RoundedRect(28));
        button->SetColor(ROUND_FACE);
        button->SetSize(TableLayout::ITEM_WIDTH, TableLayout::ITEM_HEIGHT);
        button->SetPosition(pos);
        button->AddOnClick([this, index] { ClickItem(index); });
        auto* symbol = AddSymbol(*button, ITEM_SYMBOLS[index], 40, ROUND_INK);
        symbol->SetPosition(0, 16);
        auto* name = UiStyle::AddLabel(*button, "Name", ITEM_TEXTS[index], 22, {0, -30},
                                       {TableLayout::ITEM_WIDTH - 8, 30}, ROUND_INK, true);
        name->SetWrap(false);
        name->SetBestFit(true, 14);
        // The count sits on the button's outer corner, on the left of a left-handed table.
        const engine::Vec2 badgePos{TableLayout::Side(mLeftHanded) * (TableLayout::ITEM_WIDTH * 0.5f - 8),
                                    TableLayout::ITEM_HEIGHT * 0.5f - 8};
        auto* badge = button->AddChild<engine::SpriteNode>("Count", engine::SpriteStore::Circle(32));
        badge->SetColor(BADGE);
        badge->SetSize(TableLayout::BADGE, TableLayout::BADGE);
        badge->SetPosition(badgePos);
        mTextItemCnts[index] =
            UiStyle::AddLabel(*badge, "Text", 0, 24, {0, 1}, {TableLayout::BADGE, 36}, HUD_INK, true);
        mTextItemCnts[index]->SetWrap(false);
        mTextItemCnts[index]->SetBestFit(true, 12);
        auto* plus = button->AddChild<engine::SpriteNode>("Plus", engine::SpriteStore::Circle(32));
        plus->SetColor(PLUS_BADGE);
        plus->SetSize(TableLayout::BADGE, TableLayout::BADGE);
        plus->SetPosition(badgePos);
        AddSymbol(*plus, "+", 30, HUD_INK);
        mItemPlus[index] = plus;
    }
    mButtonAuto = UiStyle::AddButton(*mBottom, "Auto", TextId::AUTO_FINISH, UiStyle::ButtonKind::Confirm,
                                     TableLayout::AutoPos(mLeftHanded), TableLayout::AUTO_WIDTH);
    mButtonAuto->AddOnClick([this] { ClickAuto(); });
    mButtonAuto->SetActive(false);
    if (engine::Node* shade = mBottom->FindChild("AutoShade")) mButtonAutoShade = shade;
    if (mButtonAutoShade != nullptr) mButtonAutoShade->SetActive(false);

    mAddScore = UiStyle::AddLabel(*mCardCanvas, "AddScore", 0, 40, {}, {200, 56}, HUD_INK, true);
    mAddScore->SetWrap(false);
    mAddScore->SetOutline(3, Color::Rgb(0x1E5C3F));
    mAddScore->SetActive(false);
    mAnimTouch = mCardCanvas->AddChild<AnimTouch>();
    mInputLock = mCardCanvas->AddChild<InputLock>(this);
    mInputLock->SetActive(false);

    mCardTemplate = mCardCanvas->AddChild<CardObj>("CardTemplate");
    mCardTemplate->SetActive(false);

    mGameBg = AddChild<GameBg>();
    mStageClearMgr = AddChild<StageClearMgr>();
    mStageClearMgr->SetMirrored(mLeftHanded);
}

void Game::RefreshMoves() {
    if (mTextMoves != nullptr) mTextMoves->SetText(std::to_string(mMoveCount));
}

void Game::RefreshDrawMode() {
    if (mTextDrawMode != nullptr)
        mTextDrawMode->SetID(mGameMode != 0 ? TextId::DRAW_THREE : TextId::DRAW_ONE);
}

void Game::SetHudVisible(bool _visible) {
    const engine::Node* table = mTalonParent->Parent();
    for (const auto& child : mTop->Children())
        if (child.get() != table) child->SetActive(_visible);
}

void Game::ResetBound() {
    const engine::Vec2 screen = mCardCanvas->Size();
    // The piles hang from the top edge and the item bar stands on the bottom edge of any screen.
    mTop->SetPosition(0, screen.y * 0.5f);
    mBottom->SetPosition(0, -screen.y * 0.5f);
    mInputLock->SetSize(screen);
    mLaidOutSize = screen;
    const float scale = mCardCanvas->WorldTransform().Apply({1, 0}).x - mCardCanvas->WorldPosition().x;
    TALON_OFFSET_X = TableLayout::TALON_OFFSET_X * scale;
    TABLEAU_OFFSET_Y = TableLayout::TABLEAU_OFFSET_Y * scale;
    TABLEAU_OPEN_OFFSET_Y = TableLayout::TABLEAU_OPEN_OFFSET_Y * scale;
    std::array<engine::Vec2, FOUNDATION_CNT> foundations;
    for (int group = 0; group < FOUNDATION_CNT; ++group)
        foundations[group] = mFoundationParents[group]->WorldPosition();
    std::array<engine::Vec2, TABLEAU_CNT> tableaus;
    for (int group = 0; group < TABLEAU_CNT; ++group)
        tableaus[group] = mTableauParents[group]->WorldPosition();
    mGameBg->PlaceOutlines(foundations, mStockParent->WorldPosition(), tableaus);
}
