// The card table from the keyboard: a focus that the arrow keys move between the piles and along a
// column's face-up run, the cards Enter or Space picks up there and drops elsewhere, and the item
// and stock keys. A drop plays as a drag onto the focused pile; a drop where the cards were picked up
// plays as a tap on them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Keys.h"
#include "engine/Math2D.h"
#include "engine/Node.h"
#include "model/Card.h"

class CardObj;
class Game;

namespace engine {
class SpriteNode;
}

class TableKeys final : public engine::Node {
public:
    // A pile of the table, and in a column the card its run starts at (-1: the column's bottom card).
    struct Place {
        eLINK_STATUS pile = eLINK_STATUS::stock;
        int group = 0;
        int depth = -1;
        bool SamePile(const Place& _o) const { return pile == _o.pile && group == _o.group; }
        bool operator==(const Place&) const = default;
    };

    explicit TableKeys(Game& _game);
    std::string_view TypeName() const override { return "TableKeys"; }

    // True when the key did something on the table.
    bool OnKey(const engine::KeyPress& _key);
    // Puts down what is held without a move (the back key's first press); false when nothing was.
    bool CancelHold();

    const Place& Focus() const { return mFocus; }
    const std::optional<Place>& Held() const { return mHeld; }
    bool IsShown() const { return IsActiveSelf(); }

protected:
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Move(engine::Key _arrow);
    void Act();
    void Draw();
    void PressItem(const char* _name);
    // The drop of a drag onto _target's pile; false when the rules refuse it.
    bool DropOn(const Place& _from, const std::vector<CardObj*>& _cards, const Place& _target);
    void Show();
    void Hide();
    // Keeps a column's place within its face-up run as cards come and go.
    Place Settled(Place _place) const;
    // The cards a place holds from its card on: none for the stock or an empty pile.
    std::vector<CardObj*> CardsAt(const Place& _place) const;
    engine::Vec2 AnchorOf(const Place& _place) const;
    // The place's cards (or its empty anchor) in the table's units.
    engine::Rect FrameOf(const Place& _place) const;
    void PlaceFrame(engine::Node& _frame, const engine::Rect& _rect);

    Game& mGame;
    Place mFocus;
    std::optional<Place> mHeld;
    // The card the held run starts at: the hold ends when it is no longer where it was picked up.
    engine::Weak<CardObj> mHeldCard;
    engine::Node* mFocusFrame = nullptr;
    engine::Node* mHeldFrame = nullptr;
};
