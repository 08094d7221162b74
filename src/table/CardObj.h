// One card on the table: its face or back in the card theme, its flight, flip and shake, and its touches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Drawables.h"
#include "model/Card.h"
#include "ui/OBJ.h"

class CardObj;

// Whoever runs the table hears the cards' touches (the table screen implements this).
class CardTouchListener {
public:
    virtual ~CardTouchListener() = default;
    virtual bool IsDragCard() const = 0;
    virtual void ClickCard(CardObj* _card) = 0;
    virtual void BeginDragCard(CardObj* _card, engine::Vec2 _world) = 0;
    virtual void DragCard(CardObj* _card, engine::Vec2 _world) = 0;
    virtual void EndDragCard(CardObj* _card, engine::Vec2 _world) = 0;
};

class CardObj final : public OBJ {
public:
    // The card's size in table units.
    static constexpr float WIDTH = 96;
    static constexpr float HEIGHT = 134;
    // Sprites per card theme in the background list: the back, then spade, diamond, heart, club fronts.
    static constexpr int SPRITES_PER_THEME = 5;
    // The two decks' sheets, alike in layout: red and black suits, or four colours with large indices.
    static constexpr const char* TWO_COLOUR_SHEET = "Card/cards";
    static constexpr const char* FOUR_COLOUR_SHEET = "Card/cards_four";
    // The sheet of the deck the table's option chooses.
    static const char* SheetName();

    explicit CardObj(std::string _name = "CardObj");
    std::string_view TypeName() const override { return "CardObj"; }

    // Shared by every card: the card theme whose sprites are cached (0 = none) and those sprites.
    static int ThemeID;
    static std::array<engine::SpriteRef, SPRITES_PER_THEME> mSpriteBgs;

    void SetListener(CardTouchListener* _listener) { mListener = _listener; }

    bool IsOpen() const;
    void IsOpen(bool _open);
    eSUIT_TYPE SuitType() const { return mCard.suit_type; }
    int Number() const { return mCard.number; }
    const Card& GetCard() const { return mCard; }
    bool IsMoving() const { return mIsMoving; }
    int AnimStatus() const { return mAnimStatus; }
    eLINK_STATUS LinkStatus = eLINK_STATUS::none;

    void Set(eSUIT_TYPE _suit, int _number);
    void Set(eSUIT_TYPE _suit, int _number, eLINK_STATUS _link);
    void SetLink(eLINK_STATUS _link);
    void SetButtonLock(bool _lock);
    bool IsButtonLocked() const;
    void ChangeTheme(int _theme);
    void SetImageSuit(int _theme, eSUIT_TYPE _suit);
    bool IsSameColor(eSUIT_TYPE _suit) const;

    void SetPos(engine::Vec2 _position);
    engine::Vec2 GetPos() const;
    void MoveTo(engine::Vec2 _position, engine::Node* _parent);
    void MoveToHide(engine::Vec2 _position);
    void PlayAnimOpen();
    void PlayAnimClose();
    void StopAnim();
    void Shake();

    void Click();
    void BeginDrag(engine::Vec2 _world);
    void Drag(engine::Vec2 _world);
    void EndDrag(engine::Vec2 _world);

    // The parts of the card, for the table's layout and for checks.
    engine::Node* Panel() const { return mPanel; }
    engine::SpriteNode* ImageCardBack() const { return mImageCardBack; }
    engine::SpriteNode* ImageBg() const { return mImageBg; }
    engine::SpriteNode* ImageNum() const { return mImageNum; }
    // The flip's angle about the card's upright axis, in degrees (0 when flat).
    float FlipAngle() const { return mFlipAngle; }

protected:
    void OnInit() override;
    void OnFree() override;

private:
    engine::Routine ProcessMoveTo(engine::Vec2 _target, engine::Weak<engine::Node> _parent);
    engine::Routine ProcessMoveToHide(engine::Vec2 _target);
    engine::Routine ProcessPlayAnimOpen();
    engine::Routine ProcessPlayAnimClose();
    engine::Routine ProcessShake();
    void SetFlipAngle(float _degrees);
    void StopMove();
    static void LoadSpriteLists();

    // Sprite lists of the card art: backgrounds (5 per theme) and the 13 rank marks.
    static std::vector<engine::SpriteRef> mSpriteDataBg;
    static std::vector<engine::SpriteRef> mSpriteDataNum;

    Card mCard;
    bool mIsMoving = false;
    int mAnimStatus = 0;
    float mFlipAngle = 0;
    uint64_t mAnimRoutine = 0;
    uint64_t mMoveRoutine = 0;
    uint64_t mShakeRoutine = 0;
    CardTouchListener* mListener = nullptr;

    engine::Node* mPanel = nullptr;
    engine::SpriteNode* mImageCardBack = nullptr;
    engine::Node* mGroup = nullptr;
    engine::SpriteNode* mImageBg = nullptr;
    engine::SpriteNode* mImageNum = nullptr;
    engine::Node* mImageButton = nullptr;
};
