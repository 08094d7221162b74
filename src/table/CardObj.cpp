// The card view.
#include "table/CardObj.h"
#include "table/TableTiming.h"

#include <cmath>

#include "engine/Errors.h"
#include "engine/Random.h"
#include "model/Rules.h"
#include "progress/Theme.h"
#include "save/TableOptions.h"

namespace {

// The card's animations (their timings are the table's, TableTiming.h) and their distances in
// table units.
using TableTiming::CARD_FLIP_HALF_FRAMES;
using TableTiming::CARD_MOVE_FRAMES;
using TableTiming::CARD_SHAKE_FRAMES;
constexpr float FLIP_STEP_DEGREES = 18;
constexpr float SHAKE_X = 8;
constexpr float SHAKE_Y = 12;

constexpr int ANIM_STILL = 0;
constexpr int ANIM_OPENING = 1;
constexpr int ANIM_CLOSING = 2;

constexpr int RANK_CNT = 13;
constexpr int CARD_THEME_CNT = 6;

// The touch area of a card: hands its touches to the card.
class CardButton final : public engine::Node {
public:
    explicit CardButton(CardObj* _card) : Node("Button"), mCard(_card) {
        SetTouchHandlers(engine::TOUCH_CLICK | engine::TOUCH_DRAG);
        SetTouchable(true);
    }
    std::string_view TypeName() const override { return "Button"; }

protected:
    void OnClick(const engine::PointerEvent&) override { mCard->Click(); }
    // From where the finger first touched: the card catches up the way the finger went before the
    // touch became a drag, and stays under it.
    void OnBeginDrag(const engine::PointerEvent& _event) override { mCard->BeginDrag(_event.pressWorld); }
    void OnDrag(const engine::PointerEvent& _event) override { mCard->Drag(_event.world); }
    void OnEndDrag(const engine::PointerEvent& _event) override { mCard->EndDrag(_event.world); }

private:
    CardObj* mCard;
};

engine::Color ToColor(const Theme::Color& _c) {
    return {_c.r, _c.g, _c.b, _c.a};
}

}  // namespace

int CardObj::ThemeID = 0;
std::array<engine::SpriteRef, CardObj::SPRITES_PER_THEME> CardObj::mSpriteBgs;
std::vector<engine::SpriteRef> CardObj::mSpriteDataBg;
std::vector<engine::SpriteRef> CardObj::mSpriteDataNum;

CardObj::CardObj(std::string _name) : OBJ(std::move(_name)) {}

void CardObj::OnInit() {
    SetSize(WIDTH, HEIGHT);
    mPanel = AddChild<engine::Node>("Panel");
    mPanel->SetSize(WIDTH, HEIGHT);
    mImageCardBack = mPanel->AddChild<engine::SpriteNode>("Back");
    mGroup = mPanel->AddChild<engine::Node>("Front");
    mGroup->SetSize(WIDTH, HEIGHT);
    mImageBg = mGroup->AddChild<engine::SpriteNode>("Bg");
    mImageNum = mGroup->AddChild<engine::SpriteNode>("Num");
    mImageButton = AddChild<CardButton>(this);
    mImageButton->SetSize(WIDTH, HEIGHT);
    IsOpen(false);
}

void CardObj::OnFree() {
    mAnimRoutine = 0;
    // The next table loads the artwork again (its renderer may be another one).
    ThemeID = 0;
    mSpriteBgs = {};
    mSpriteDataBg.clear();
    mSpriteDataNum.clear();
}

const char* CardObj::SheetName() {
    return TableOptions::Get(eTABLE_OPTION::four_colour) ? FOUR_COLOUR_SHEET : TWO_COLOUR_SHEET;
}

void CardObj::LoadSpriteLists() {
    // The deck of the table's option; the next table reads it again.
    const char* sheet = SheetName();
    if (mSpriteDataBg.empty()) {
        const auto atlas = engine::SpriteStore::Atlas(sheet);
        if (!atlas || atlas->Count() < static_cast<size_t>(CARD_THEME_CNT * SPRITES_PER_THEME)) {
            engine::FailPackagedData(sheet, 0, "the card backs and fronts are missing");
        }
        mSpriteDataBg = atlas->All();
    }
    if (mSpriteDataNum.empty()) {
        // The rank marks share the fronts' sheet, so a whole table draws in one batch.
        const auto atlas = engine::SpriteStore::Atlas(sheet);
        for (int number = 1; number <= RANK_CNT; ++number) {
            engine::SpriteRef mark = atlas ? atlas->Get("num_" + std::to_string(number)) : nullptr;
            if (!mark) engine::FailPackagedData(sheet, 0, "the rank marks are missing");
            mSpriteDataNum.push_back(std::move(mark));
        }
    }
}

bool CardObj::IsOpen() const {
    return mGroup->IsActiveSelf();
}

void CardObj::IsOpen(bool _open) {
    mCard.is_open = _open;
    mImageCardBack->SetActive(!_open);
    mGroup->SetActive(_open);
}

void CardObj::Set(eSUIT_TYPE _suit, int _number) {
    mCard.suit_type = _suit;
    mCard.number = _number;
    SetImageSuit(ThemeID, _suit);
    if (_number >= 1 && _number <= RANK_CNT) {
        mImageNum->SetSprite(mSpriteDataNum[_number - 1]);
        mImageNum->SetNativeSize();
    }
}

void CardObj::Set(eSUIT_TYPE _suit, int _number, eLINK_STATUS _link) {
    SetScale(1);
    mPanel->SetPosition(0, 0);
    Set(_suit, _number);
    SetLink(_link);
}

void CardObj::SetLink(eLINK_STATUS _link) {
    LinkStatus = _link;
    SetButtonLock(_link == eLINK_STATUS::tableau);
    if (_link == eLINK_STATUS::stock) {
        SetButtonLock(true);
        IsOpen(false);
    }
}

void CardObj::SetButtonLock(bool _lock) {
    mImageButton->SetTouchable(!_lock);
}

bool CardObj::IsButtonLocked() const {
    return !mImageButton->IsTouchable();
}

void CardObj::ChangeTheme(int _theme) {
    SetImageSuit(_theme, mCard.suit_type);
}

void CardObj::SetImageSuit(int _theme, eSUIT_TYPE _suit) {
    LoadSpriteLists();
    // The cache is shared: re-skinning one card switches the sprites every card uses.
    if (!mSpriteBgs[0] || _theme != ThemeID) {
        if (_theme < 1) _theme = Theme::Card();
        if (_theme > CARD_THEME_CNT) _theme = Theme::DEFAULT_CARD_ID;
        ThemeID = _theme;
        for (int i = 0; i < SPRITES_PER_THEME; ++i)
            mSpriteBgs[i] = mSpriteDataBg[(_theme - 1) * SPRITES_PER_THEME + i];
    }
    mImageCardBack->SetSprite(mSpriteBgs[0]);
    mImageCardBack->SetNativeSize();
    const int suit = static_cast<int>(_suit);
    if (suit >= 1 && suit < SPRITES_PER_THEME) {
        mImageBg->SetSprite(mSpriteBgs[suit]);
        mImageBg->SetNativeSize();
    }
    const bool black = _suit == eSUIT_TYPE::spade || _suit == eSUIT_TYPE::club;
    mImageNum->SetColor(ToColor(Theme::GetCardColor(ThemeID, black ? 1 : 0)));
}

bool CardObj::IsSameColor(eSUIT_TYPE _suit) const {
    if (_suit == eSUIT_TYPE::none || mCard.suit_type == eSUIT_TYPE::none) return false;
    return ::IsSameColor(mCard.suit_type, _suit);
}

void CardObj::SetPos(engine::Vec2 _position) {
    SetWorldPosition(_position);
}

engine::Vec2 CardObj::GetPos() const {
    return WorldPosition();
}

void CardObj::StopMove() {
    if (mMoveRoutine != 0) StopRoutine(mMoveRoutine);
    mMoveRoutine = 0;
    mIsMoving = false;
}

void CardObj::MoveTo(engine::Vec2 _position, engine::Node* _parent) {
    StopMove();
    mMoveRoutine = StartRoutine(ProcessMoveTo(_position, engine::Weak<engine::Node>(_parent)));
}

void CardObj::MoveToHide(engine::Vec2 _position) {
    StopMove();
    mMoveRoutine = StartRoutine(ProcessMoveToHide(_position));
}

engine::Routine CardObj::ProcessMoveTo(engine::Vec2 _target, engine::Weak<engine::Node> _parent) {
    mIsMoving = true;
    const engine::Vec2 start = GetPos();
    co_await engine::NextFrame();
    for (int i = 1; i <= CARD_MOVE_FRAMES; ++i) {
        SetPos(start + (_target - start) * (static_cast<float>(i) / CARD_MOVE_FRAMES));
        if (i < CARD_MOVE_FRAMES) co_await engine::NextFrame();
    }
    if (engine::Node* parent = _parent.Get()) {
        SetParent(parent, true);
        SetScale(1);
    }
    co_await engine::NextFrame();
    mIsMoving = false;
    mMoveRoutine = 0;
}

engine::Routine CardObj::ProcessMoveToHide(engine::Vec2 _target) {
    mIsMoving = true;
    const engine::Vec2 start = GetPos();
    co_await engine::NextFrame();
    for (int i = 1; i <= CARD_MOVE_FRAMES; ++i) {
        SetPos(start + (_target - start) * (static_cast<float>(i) / CARD_MOVE_FRAMES));
        if (i < CARD_MOVE_FRAMES) co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    mIsMoving = false;
    mMoveRoutine = 0;
    SetActive(false);
}

void CardObj::SetFlipAngle(float _degrees) {
    // A turn about the upright axis seen face on: the card narrows to an edge and widens again.
    mFlipAngle = _degrees;
    mPanel->SetScale({std::abs(std::cos(_degrees * static_cast<float>(M_PI) / 180.f)), 1.f});
}

void CardObj::PlayAnimOpen() {
    StopAnim();
    mAnimRoutine = StartRoutine(ProcessPlayAnimOpen());
}

void CardObj::PlayAnimClose() {
    StopAnim();
    mAnimRoutine = StartRoutine(ProcessPlayAnimClose());
}

engine::Routine CardObj::ProcessPlayAnimOpen() {
    mAnimStatus = ANIM_OPENING;
    IsOpen(false);
    SetFlipAngle(0);
    for (int i = 0; i < CARD_FLIP_HALF_FRAMES; ++i) {
        SetFlipAngle(-FLIP_STEP_DEGREES * i);
        co_await engine::NextFrame();
    }
    IsOpen(true);
    SetFlipAngle(90);
    for (int i = 0; i < CARD_FLIP_HALF_FRAMES; ++i) {
        SetFlipAngle(90 - FLIP_STEP_DEGREES * i);
        co_await engine::NextFrame();
    }
    SetFlipAngle(0);
    IsOpen(true);
    mAnimRoutine = 0;
    mAnimStatus = ANIM_STILL;
}

engine::Routine CardObj::ProcessPlayAnimClose() {
    mAnimStatus = ANIM_CLOSING;
    IsOpen(true);
    SetFlipAngle(0);
    for (int i = 0; i < CARD_FLIP_HALF_FRAMES; ++i) {
        SetFlipAngle(FLIP_STEP_DEGREES * i);
        co_await engine::NextFrame();
    }
    IsOpen(false);
    SetFlipAngle(-90);
    for (int i = 0; i < CARD_FLIP_HALF_FRAMES; ++i) {
        SetFlipAngle(-90 + FLIP_STEP_DEGREES * i);
        co_await engine::NextFrame();
    }
    SetFlipAngle(0);
    IsOpen(false);
    mAnimRoutine = 0;
    mAnimStatus = ANIM_STILL;
}

void CardObj::StopAnim() {
    if (mAnimStatus == ANIM_CLOSING) IsOpen(false);
    if (mAnimStatus == ANIM_OPENING) IsOpen(true);
    mAnimStatus = ANIM_STILL;
    if (mAnimRoutine != 0) StopRoutine(mAnimRoutine);
    mAnimRoutine = 0;
    SetFlipAngle(0);
}

void CardObj::Shake() {
    if (mShakeRoutine != 0) StopRoutine(mShakeRoutine);
    mShakeRoutine = StartRoutine(ProcessShake());
}

engine::Routine CardObj::ProcessShake() {
    auto& random = engine::Random::Shared();
    for (int i = 0; i < CARD_SHAKE_FRAMES; ++i) {
        mPanel->SetPosition(random.Range(-SHAKE_X, SHAKE_X), random.Range(-SHAKE_Y, SHAKE_Y));
        co_await engine::NextFrame();
    }
    mPanel->SetPosition(0, 0);
    mShakeRoutine = 0;
}

void CardObj::Click() {
    if (mListener != nullptr && !mListener->IsDragCard()) mListener->ClickCard(this);
}

void CardObj::BeginDrag(engine::Vec2 _world) {
    if (mListener != nullptr) mListener->BeginDragCard(this, _world);
}

void CardObj::Drag(engine::Vec2 _world) {
    if (mListener != nullptr) mListener->DragCard(this, _world);
}

void CardObj::EndDrag(engine::Vec2 _world) {
    if (mListener != nullptr) mListener->EndDragCard(this, _world);
}
