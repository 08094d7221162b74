// The card table from the keyboard.
#include "table/TableKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Drawables.h"
#include "engine/Input.h"
#include "model/MoveScore.h"
#include "table/Game.h"
#include "table/StageClearMgr.h"
#include "ui/Popup.h"
#include "ui/UIButton.h"

namespace {

using engine::Key;
using engine::Rect;
using engine::Vec2;

constexpr float FRAME_PAD = 7;
constexpr float FRAME_THICKNESS = 6;
constexpr engine::Color FOCUS_COLOR = engine::Color::Rgb(0xFFD54A);
constexpr engine::Color HELD_COLOR = engine::Color::Rgb(0x4FC3F7);
// The cards picked up show through a light wash of the held colour.
constexpr float HELD_TINT = 0.3f;

// A frame of four bars around a rectangle, so the cards inside stay visible; a tint over them
// when asked.
engine::Node* AddFrame(engine::Node& _parent, const char* _name, engine::Color _color, float _tint) {
    auto* frame = _parent.AddChild<engine::Node>(_name);
    if (_tint > 0) {
        auto* fill = frame->AddChild<engine::SpriteNode>("Tint");
        fill->SetColor(_color.WithAlpha(_tint));
    }
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
        auto* bar = frame->AddChild<engine::SpriteNode>(side);
        bar->SetColor(_color);
    }
    frame->SetActive(false);
    return frame;
}

bool IsArrow(Key _key) {
    return _key == Key::Left || _key == Key::Right || _key == Key::Up || _key == Key::Down;
}

}  // namespace

TableKeys::TableKeys(Game& _game) : Node("KeyFocus"), mGame(_game) {}

void TableKeys::OnCreate() {
    // The held frame under the focus frame: where both stand on one pile the focus shows.
    mHeldFrame = AddFrame(*this, "Held", HELD_COLOR, HELD_TINT);
    mFocusFrame = AddFrame(*this, "Focus", FOCUS_COLOR, 0);
    mFocusFrame->SetActive(true);
}

// --- keys -----------------------------------------------------------------------------------------

bool TableKeys::OnKey(const engine::KeyPress& _key) {
    // A key puts away a townsperson's passing line, as a touch does.
    if (Popup* speech = Popup::Find("PopupNpcScript"); speech != nullptr && speech->IsActiveSelf())
        speech->Hide();
    if (mGame.IsStageClear()) {
        // The show's "tap to continue".
        if ((_key.Is(Key::Enter) || _key.Is(Key::Space)) && !_key.repeat) {
            std::vector<UIButton*> buttons;
            mGame.mStageClearMgr->CollectOfType(buttons);
            for (UIButton* button : buttons) {
                if (button->Name() == "Skip" && button->IsActiveInHierarchy()) {
                    button->Press();
                    return true;
                }
            }
        }
        return false;
    }
    if (mGame.IsPause() || mGame.IsDealing()) return false;
    if (IsArrow(_key.key) && _key.mods == engine::MOD_NONE) {
        // The first arrow shows the focus where it was; the next ones move it.
        if (!IsShown()) {
            Show();
        } else {
            Move(_key.key);
        }
        return true;
    }
    if (_key.repeat) return false;
    // A key ends a running hint first, as a touch does, and then does what it does; while cards
    // settle, it does nothing, as a touch does nothing.
    if (mGame.IsHintRunning()) mGame.StopHint();
    if (mGame.IsInputLocked()) return false;
    if (_key.Is(engine::LetterKey('z'), engine::MOD_CTRL) || _key.Is(engine::LetterKey('u'))) {
        PressItem("Undo");
    } else if (_key.Is(engine::LetterKey('h'))) {
        PressItem("Hint");
    } else if (_key.Is(engine::LetterKey('s'))) {
        PressItem("Shuffle");
    } else if (_key.Is(engine::LetterKey('d'))) {
        Draw();
    } else if (_key.Is(Key::Space)) {
        // Space draws until the player takes up the focus; then it picks up and drops like Enter.
        if (IsShown() && mFocus.pile != eLINK_STATUS::stock) {
            Act();
        } else {
            Draw();
        }
    } else if (_key.Is(Key::Enter)) {
        if (IsShown()) {
            Act();
        } else {
            Show();
        }
    } else {
        return false;
    }
    return true;
}

bool TableKeys::CancelHold() {
    if (!mHeld) return false;
    mHeld.reset();
    mHeldCard.Reset();
    return true;
}

void TableKeys::Update() {
    // A touch takes over from the keyboard: the focus goes and what it held is put down.
    if (engine::Input::Main().PressedThisFrame()) Hide();
}

void TableKeys::Show() {
    SetActive(true);
    SetAsLastSibling();
}

void TableKeys::Hide() {
    CancelHold();
    SetActive(false);
}

void TableKeys::Draw() {
    mGame.ClickStock();
}

void TableKeys::PressItem(const char* _name) {
    auto* button = dynamic_cast<UIButton*>(mGame.mBottom->FindChild(_name));
    if (button != nullptr && button->IsActiveInHierarchy() && button->IsInteractable()) button->Press();
}

// --- the focus ------------------------------------------------------------------------------------

engine::Vec2 TableKeys::AnchorOf(const Place& _place) const {
    switch (_place.pile) {
        case eLINK_STATUS::foundations:
            return mGame.FoundationParent(_place.group)->WorldPosition();
        case eLINK_STATUS::talon:
            return mGame.TalonParent()->WorldPosition();
        case eLINK_STATUS::tableau:
            return mGame.TableauParent(_place.group)->WorldPosition();
        default:
            return mGame.StockParent()->WorldPosition();
    }
}

TableKeys::Place TableKeys::Settled(Place _place) const {
    if (_place.pile != eLINK_STATUS::tableau) {
        _place.depth = -1;
        return _place;
    }
    const auto& column = mGame.TableauCards()[_place.group];
    if (column.empty()) {
        _place.depth = -1;
        return _place;
    }
    int firstOpen = static_cast<int>(column.size()) - 1;
    while (firstOpen > 0 && column[firstOpen - 1]->IsOpen()) --firstOpen;
    const int tail = static_cast<int>(column.size()) - 1;
    _place.depth = _place.depth < 0 ? tail : std::clamp(_place.depth, firstOpen, tail);
    return _place;
}

std::vector<CardObj*> TableKeys::CardsAt(const Place& _place) const {
    switch (_place.pile) {
        case eLINK_STATUS::foundations:
            if (CardObj* tail = mGame.FoundationGetTail(_place.group)) return {tail};
            return {};
        case eLINK_STATUS::talon:
            if (CardObj* tail = mGame.TalonGetTail()) return {tail};
            return {};
        case eLINK_STATUS::tableau: {
            const Place settled = Settled(_place);
            const auto& column = mGame.TableauCards()[settled.group];
            if (settled.depth < 0 || !column[settled.depth]->IsOpen()) return {};
            return {column.begin() + settled.depth, column.end()};
        }
        default:
            return {};
    }
}

void TableKeys::Move(Key _arrow) {
    mFocus = Settled(mFocus);
    const bool inColumn = mFocus.pile == eLINK_STATUS::tableau;
    const bool vertical = _arrow == Key::Up || _arrow == Key::Down;
    // Along a column's face-up run, unless a run is held: it goes onto a pile, not into a run.
    if (inColumn && vertical && !mHeld) {
        const Place along{mFocus.pile, mFocus.group, mFocus.depth + (_arrow == Key::Up ? -1 : 1)};
        if (along.depth >= 0 && Settled(along) == along) {
            mFocus = along;
            return;
        }
    }
    if (vertical && (_arrow == Key::Up) != inColumn) return;
    // Up and Down change rows, Left and Right go along one: the row of piles above the columns, or
    // the columns, by where they stand.
    const bool topRow = vertical ? _arrow == Key::Up : !inColumn;
    std::vector<Place> row;
    if (topRow) {
        for (int group = 0; group < Game::FOUNDATION_CNT; ++group)
            row.push_back({eLINK_STATUS::foundations, group});
        row.push_back({eLINK_STATUS::talon, 0});
        row.push_back({eLINK_STATUS::stock, 0});
    } else {
        for (int group = 0; group < Game::TABLEAU_CNT; ++group) row.push_back({eLINK_STATUS::tableau, group});
    }
    const float x = AnchorOf(mFocus).x;
    std::optional<Place> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Place& candidate : row) {
        const float dx = AnchorOf(candidate).x - x;
        const bool ahead = _arrow == Key::Left ? dx < -0.01f : _arrow == Key::Right ? dx > 0.01f : true;
        if (ahead && std::fabs(dx) < bestDistance) {
            best = candidate;
            bestDistance = std::fabs(dx);
        }
    }
    if (best) mFocus = Settled(*best);
}

void TableKeys::Act() {
    mFocus = Settled(mFocus);
    if (!mHeld) {
        if (mFocus.pile == eLINK_STATUS::stock) {
            Draw();
            return;
        }
        const auto cards = CardsAt(mFocus);
        if (cards.empty()) return;
        mHeld = mFocus;
        mHeldCard = cards.front();
        return;
    }
    const Place from = *mHeld;
    const auto cards = CardsAt(from);
    CardObj* head = mHeldCard.Get();
    CancelHold();
    // The cards moved since they were picked up (an undo, a touch): nothing to drop.
    if (cards.empty() || cards.front() != head) return;
    if (mFocus.SamePile(from)) {
        mGame.ClickCard(head);
        return;
    }
    if (!DropOn(from, cards, mFocus)) {
        head->Shake();
        mGame.PlaySound(SOUND_WRONG);
    }
}

bool TableKeys::DropOn(const Place& _from, const std::vector<CardObj*>& _cards, const Place& _target) {
    // The drop of a drag, onto the pile named instead of the one under the finger.
    mGame.mDragCards = _cards;
    if (_from.pile == eLINK_STATUS::tableau) {
        mGame.mPrevDragCardTableauGroupIndex = _from.group;
        mGame.mPrevDragCardTableauIndex = Settled(_from).depth;
    }
    int score = 0;
    std::string_view sound = SOUND_CARD;
    bool made = false;
    if (_target.pile == eLINK_STATUS::foundations) {
        made = mGame.DropOnFoundation(_target.group, _from.pile, score, sound);
    } else if (_target.pile == eLINK_STATUS::tableau) {
        made = mGame.DropOnTableau(_target.group, _from.pile, score, sound);
    }
    if (made) mGame.StartShowAddScore(score, _cards.front(), sound);
    mGame.ClearDragCard();
    return made;
}

// --- drawing ----------------------------------------------------------------------------------------

engine::Rect TableKeys::FrameOf(const Place& _place) const {
    const engine::Node& table = *Parent();
    const auto cards = CardsAt(_place);
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    auto take = [&](const Rect& _world) {
        for (const Vec2 corner : {Vec2{_world.x, _world.y}, Vec2{_world.x + _world.w, _world.y + _world.h}}) {
            const Vec2 local = table.ToLocal(corner);
            lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
            hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
        }
    };
    if (cards.empty()) {
        const Vec2 centre = table.ToLocal(AnchorOf(_place));
        return {centre.x - CardObj::WIDTH * 0.5f, centre.y - CardObj::HEIGHT * 0.5f, CardObj::WIDTH,
                CardObj::HEIGHT};
    }
    for (const CardObj* card : cards) take(card->WorldBounds());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void TableKeys::PlaceFrame(engine::Node& _frame, const engine::Rect& _rect) {
    const Rect r{_rect.x - FRAME_PAD, _rect.y - FRAME_PAD, _rect.w + 2 * FRAME_PAD, _rect.h + 2 * FRAME_PAD};
    _frame.SetPosition(r.Center());
    _frame.SetSize(r.w, r.h);
    if (engine::Node* tint = _frame.FindChild("Tint")) tint->SetSize(_rect.w, _rect.h);
    const float t = FRAME_THICKNESS;
    const auto bar = [&](const char* _side, Vec2 _pos, Vec2 _size) {
        engine::Node* node = _frame.FindChild(_side);
        node->SetPosition(_pos);
        node->SetSize(_size);
    };
    bar("Top", {0, r.h * 0.5f - t * 0.5f}, {r.w, t});
    bar("Bottom", {0, -r.h * 0.5f + t * 0.5f}, {r.w, t});
    bar("Left", {-r.w * 0.5f + t * 0.5f, 0}, {t, r.h});
    bar("Right", {r.w * 0.5f - t * 0.5f, 0}, {t, r.h});
}

void TableKeys::LateUpdate() {
    mFocus = Settled(mFocus);
    PlaceFrame(*mFocusFrame, FrameOf(mFocus));
    if (mHeld && CardsAt(*mHeld).empty()) CancelHold();
    mHeldFrame->SetActive(mHeld.has_value());
    if (mHeld) PlaceFrame(*mHeldFrame, FrameOf(*mHeld));
}

// --- the table's side ---------------------------------------------------------------------------------

bool Game::OnKey(const engine::KeyPress& _key) {
    if (mKeys == nullptr) {
        mKeys = mTalonParent->Parent()->AddChild<TableKeys>(*this);
        mKeys->SetActive(false);
    }
    return mKeys->OnKey(_key);
}
