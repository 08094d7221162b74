// The stage strip of the town screen.
#include "screens/StagePanel.h"

#include <algorithm>
#include <cmath>

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Drawables.h"
#include "progress/popups/TutorialTargets.h"
#include "save/User.h"
#include "screens/StageItem.h"
#include "screens/StripScroll.h"
#include "screens/TownTiming.h"
#include "ui/MobileUtil.h"
#include "ui/UITextFont.h"

namespace {

constexpr float VIEW_HEIGHT = 230;
constexpr float PLAY_MARK_Y = 74;  // above the centred button's top, before the animated lift
const engine::Color PLAY_OUT = engine::Color{0.5f, 0.5f, 0.5f, 0.f};
const engine::Color PLAY_IN = engine::Color::White();

engine::Color Blend(engine::Color _a, engine::Color _b, float _t) {
    return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t,
            _a.a + (_b.a - _a.a) * _t};
}

}  // namespace

void StagePanel::OnInit() {
    Instance = this;
    TutorialTargets::Add(TutorialTargets::STAGE, this, [this](int) { return GetTutorialObjs(); });
    SetSize(720, VIEW_HEIGHT);
    mUIScrollView = AddChild<StripScroll>("Scroll");
    mUIScrollView->SetAnchors({0, 0}, {1, 1});
    mUIScrollView->SetClipChildren(false);
    mUIScrollView->mOnBeginDrag = [this] { OnBeginDrag(); };
    mUIScrollView->mOnEndDrag = [this] { OnEndDrag(); };
    // A notch of the wheel moves one stage; the strip never rests above stage 1.
    mUIScrollView->SetWheelStep(ITEM_OFFSET_X, true, 0.f);
    mContent = mUIScrollView->AddChild<engine::Node>("Content");
    mUIScrollView->SetContent(mContent);
    mLimitLine[0] = AddChild<engine::Node>("LimitLine0");
    mLimitLine[1] = AddChild<engine::Node>("LimitLine1");

    mCurrStage = std::max<int64_t>(1, User::Stage());
    const int64_t c = mCurrStage;
    mBaseBoundWidth = mUIScrollView->Size().x > 0 ? mUIScrollView->Size().x : Size().x;
    mBoundWidth = std::max(mBaseBoundWidth, mBaseBoundWidth + static_cast<float>(c - 1) * ITEM_OFFSET_X * 2);
    SetStripWidth(mBoundWidth);
    mContent->SetPosition(static_cast<float>(1 - c) * ITEM_OFFSET_X, 0);

    for (int i = 0; i < DISPLAY_ITEM_CNT; ++i) {
        auto* item = mContent->AddChild<StageItem>();
        item->SetName("StageItem" + std::to_string(i));
        if (i == 0) mStageItemPrefab = item;
        item->SetScale(ITEM_SCALE);
        item->Set(c - 6 + i, c);
        item->SetPosition(ITEM_OFFSET_X * static_cast<float>(c - 7 + i), 0);
        mStageItems.push_back(item);
    }
    // The play mark sits over the centred button, above the strip's buttons.
    mImagePlay = AddChild<engine::SpriteNode>("PlayMark", engine::SpriteStore::RoundedRect(22));
    mImagePlay->SetColor(PLAY_IN);
    mImagePlay->SetSize(150, 46);
    mImagePlay->SetPosition(0, PLAY_MARK_Y + PLAY_MARK_HIGH);
    auto* pill = mImagePlay->AddChild<engine::SpriteNode>("Face", engine::SpriteStore::RoundedRect(20));
    pill->SetColor(engine::Color::Rgb(0xE0604F));
    pill->SetSize(142, 38);
    auto* play = pill->AddChild<UITextFont>("Text", TextId::PLAY);
    play->SetFontSize(28);
    play->SetBold(true);
    play->SetSize(136, 36);

    mUIScrollView->mOnValueChanged = [this] { ScrollValueChange(); };
    RescaleItems();
    CheckItemButton();
    Localize::AddChangedListener(this, "RefreshItems", [this] { RefreshItems(); });
    MobileUtil::AddResolutionChangedListener(BackKeyEvent(this, "ResetBound", [this] { ResetBound(); }));
    ResetBound();
}

void StagePanel::RemoveListeners() {
    Localize::RemoveChangedListener(this, "RefreshItems");
    MobileUtil::RemoveResolutionChangedListener(BackKeyEvent(this, "ResetBound", {}));
}

void StagePanel::OnFree() {
    RemoveListeners();
    if (Instance == this) Instance = nullptr;
    mStageItems.clear();
    mPlayAnim = 0;
}

void StagePanel::OnEnable() {
    ResetBound();
}

void StagePanel::SetStripWidth(float _width) {
    mContent->SetSize(_width, VIEW_HEIGHT);
    // With the strip's pivot at its centre, it may move half its extra width either way.
    const float half = std::max(0.f, (_width - mBaseBoundWidth) / 2);
    mUIScrollView->SetRange(-half, half);
}

void StagePanel::ResetBound() {
    if (mContent == nullptr || !IsActiveInHierarchy()) return;
    const float view = mUIScrollView->Size().x;
    if (view > 0) mBaseBoundWidth = view;
    const float width =
        std::max(mBaseBoundWidth, mBaseBoundWidth + static_cast<float>(mCurrStage - 1) * ITEM_OFFSET_X * 2);
    SetStripWidth(width);
    mBoundWidth = width;
    mLimitLine[0]->SetPosition(-LIMIT_LINE_X, mLimitLine[0]->Position().y);
    mLimitLine[1]->SetPosition(LIMIT_LINE_X, mLimitLine[1]->Position().y);
}

void StagePanel::RefreshItemChest() {
    for (auto* item : mStageItems) item->RefreshChest(mCurrStage);
}

void StagePanel::RefreshItems() {
    for (auto* item : mStageItems) item->RefreshLocalize();
}

void StagePanel::RescaleItems() {
    const float x = mContent->Position().x;
    for (auto* item : mStageItems) {
        const float d = std::abs(x + item->GetPos());
        item->SetScale(d < ITEM_OFFSET_X ? 1 + (ITEM_SCALE - 1) * d / ITEM_OFFSET_X : ITEM_SCALE);
        item->SetButtonLock(true);
        item->StopAnim();
    }
}

void StagePanel::CheckItemButton() {
    const float x = mContent->Position().x;
    for (auto* item : mStageItems) {
        const float p = x + item->GetPos();
        const bool centred = p > -ITEM_OFFSET_X && p < ITEM_OFFSET_X;
        item->SetButtonLock(!centred);
        if (centred)
            item->PlayAnim();
        else
            item->StopAnim();
    }
}

void StagePanel::ScrollValueChange() {
    if (IsStopMovement || mStageItems.empty()) return;
    const float x = mContent->Position().x;
    const engine::Vec2 v = mUIScrollView->Velocity();
    bool snapped = false;
    if (!mUIScrollView->IsDragging() && std::sqrt(v.x * v.x + v.y * v.y) <= SNAP_SPEED) {
        // Halves go to the even multiple (the default rounding of nearbyint).
        const float target =
            std::min(0.f, static_cast<float>(std::nearbyint(x / ITEM_OFFSET_X)) * ITEM_OFFSET_X);
        IsStopMovement = true;
        snapped = true;
        mUIScrollView->SetX(target);
    }
    const float now = mContent->Position().x;
    StageItem* first = mStageItems.front();
    StageItem* last = mStageItems.back();
    if (v.x < 0) {
        if (last->Stage < mCurrStage + 6 && first->GetPos() + now < mLimitLine[0]->Position().x) {
            mStageItems.erase(mStageItems.begin());
            first->Set(last->Stage + 1, mCurrStage);
            first->SetPos(last->GetPos() + ITEM_OFFSET_X);
            first->SetAsLastSibling();
            mStageItems.push_back(first);
            SetStripWidth(mBoundWidth);
        }
    } else if (first->Stage < -5) {
        SetStripWidth(mBaseBoundWidth);
    } else if (last->GetPos() + now > mLimitLine[1]->Position().x) {
        mStageItems.pop_back();
        last->Set(first->Stage - 1, mCurrStage);
        last->SetPos(first->GetPos() - ITEM_OFFSET_X);
        last->SetAsFirstSibling();
        mStageItems.insert(mStageItems.begin(), last);
    }
    RescaleItems();
    if (!snapped) return;
    CheckItemButton();
    mUIScrollView->StopMovement();
    CancelCall(mSettleCall);
    mSettleCall = CallLater(TownTiming::STRIP_SETTLE_SECONDS, [this] { IsStopMovement = false; });
    StartPlayAnim(true);
}

void StagePanel::OnBeginDrag() {
    StartPlayAnim(false);
}

void StagePanel::OnEndDrag() {
    const engine::Vec2 v = mUIScrollView->Velocity();
    if (v.x * v.x + v.y * v.y < 1) ScrollValueChange();
}

void StagePanel::StartPlayAnim(bool _in) {
    if (mPlayAnim != 0) StopRoutine(mPlayAnim);
    mPlayAnim = StartRoutine(ProcessPlayMark(_in));
}

engine::Routine StagePanel::ProcessPlayMark(bool _in) {
    const float x = mImagePlay->Position().x;
    float t = 0;
    while (t < TownTiming::PLAY_MARK_SECONDS) {
        t += FRAME_DELTA_TIME;
        const float k = std::min(1.f, t / TownTiming::PLAY_MARK_SECONDS);
        const float h = _in ? PLAY_MARK_LOW + (PLAY_MARK_HIGH - PLAY_MARK_LOW) * k
                            : PLAY_MARK_HIGH - (PLAY_MARK_HIGH - PLAY_MARK_LOW) * k;
        mImagePlay->SetPosition(x, PLAY_MARK_Y + h);
        mImagePlay->SetColor(_in ? Blend(PLAY_OUT, PLAY_IN, k) : Blend(PLAY_IN, PLAY_OUT, k));
        mImagePlay->SetAlpha(mImagePlay->GetColor().a);
        co_await engine::NextFrame();
    }
    mPlayAnim = 0;
}

std::vector<engine::Node*> StagePanel::GetTutorialObjs() const {
    std::vector<engine::Node*> objs;
    for (auto* item : mStageItems)
        if (!item->IsLock()) {
            objs.push_back(item);
            break;
        }
    objs.push_back(mImagePlay);
    return objs;
}

// The listener lists outlive the run's objects (a later run in the same process reads them).
void StagePanel::OnQuit() {
    RemoveListeners();
}

void StagePanel::OnDestroy() {
    OBJ::OnDestroy();
    TutorialTargets::Remove(this);
    if (Instance == this) Instance = nullptr;
}
