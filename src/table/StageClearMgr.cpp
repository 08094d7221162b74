// The stage-clear show.
#include "table/StageClearMgr.h"
#include "table/TableTiming.h"

#include <cmath>

#include "data/TextId.h"
#include "engine/Random.h"
#include "table/CardObj.h"
#include "table/Game.h"
#include "table/TableLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

namespace {

constexpr float CARD_STEP = 150;
constexpr float SCROLL_STEP = 3.3333335f;
constexpr float SCROLL_LIMIT = 3900;
constexpr float SCROLL_WRAP = 1950;  // the height of 13 cards
constexpr float COLUMN_X[] = {-270, -90, 90, 270};
constexpr float COLUMN_START = 700;
constexpr int SUITS_OF_SHOW_ONE[] = {1, 2, 4, 3};  // spade, diamond, club, heart
constexpr float BANNER_Y = 180;
using TableTiming::BANNER_IN_FRAMES;
using TableTiming::BANNER_PULSE_FRAMES;
constexpr float LIGHT_HEIGHT = 180;
using TableTiming::SHOW_SECONDS;
using TableTiming::SHOW_TWO_FLY_FRAMES;
constexpr float SHOW_TWO_TURN = 0.25f;  // "result01_1"
constexpr engine::Vec2 SKIP_SIZE{420, 80};
// "Tap to continue" stands this far above the item bar, which stays on the bottom edge of any screen.
constexpr float SKIP_ABOVE_ITEMS = 24;
constexpr float COVER = 4000;

}  // namespace

void StageClearMgr::OnInit() {
    mImageInput = AddChild<engine::Canvas>("Blocker", TableLayout::SHOW_ORDER);
    auto* blocker = mImageInput->AddChild<engine::SpriteNode>("Dim", engine::SpriteStore::White());
    blocker->SetColor(engine::Color::Rgb(0x000000, 0.35f));
    blocker->SetSize(COVER, COVER);
    blocker->SetTouchable(true);
    for (int i = 0; i < 3; ++i) {
        mAnimGroups[i] =
            AddChild<engine::Canvas>("Anim" + std::to_string(i), TableLayout::SHOW_ORDER + 1 + i);
    }
    for (int g = 0; g < SHOW_ONE_COLUMNS; ++g) {
        mAnim1Groups[g] = mAnimGroups[0]->AddChild<engine::Node>("Column" + std::to_string(g));
    }
    mAnim2Group = mAnimGroups[1]->AddChild<engine::Node>("Fan");
    // The places of show two: a spiral of cards around the banner.
    for (int i = 0; i < SHOW_TWO_CARDS; ++i) {
        const float angle = static_cast<float>(i) * 0.55f;
        const float radius = 150 + static_cast<float>(i) * 12;
        mAnim2Places.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
    }
    // A dark band behind the banner, so it reads over any cards.
    mStageClearLight = mAnimGroups[2]->AddChild<engine::SpriteNode>("Light", engine::SpriteStore::White());
    mStageClearLight->SetColor(engine::Color::Rgb(0x2B1A05, 0.6f));
    mStageClearLight->SetSize(COVER, LIGHT_HEIGHT);
    mStageClearLight->SetPosition(0, BANNER_Y);
    mBanner = UiStyle::AddLabel(*mAnimGroups[2], "Banner", TextId::RESULT_TITLE, 84, {0, BANNER_Y},
                                {680, 140}, engine::Color::Rgb(0xFFE27A), true);
    mBanner->SetWrap(false);
    mBanner->SetBestFit(true, 40);
    mBanner->SetOutline(6, engine::Color::Rgb(0x6B3A10));
    auto* skip = mAnimGroups[2]->AddChild<UIButton>("Skip", engine::SpriteStore::RoundedRect(28));
    skip->SetColor(engine::Color::Rgb(0x000000, 0.45f));
    skip->SetSize(SKIP_SIZE.x, SKIP_SIZE.y);
    skip->AddOnClick([this] { ClickSkip(); });
    auto* label = UiStyle::AddLabel(*skip, "Label", TextId::TAP_TO_CONTINUE, 32, {0, 0}, {400, 70},
                                    engine::Color::Rgb(0xFFFFFF), true);
    label->SetWrap(false);
    label->SetBestFit(true, 18);
    mSkipObj = skip;
    Hide();
}

void StageClearMgr::Hide() {
    StopAllRoutines();
    mIsShowing = false;
    mCurrentShow = 0;
    mImageInput->SetActive(false);
    for (auto* canvas : mAnimGroups) canvas->SetActive(false);
    mStageClearLight->SetActive(false);
    ClearCopies();
}

void StageClearMgr::ClearCopies() {
    for (engine::Node* group : mAnim1Groups) {
        for (const auto& child : group->Children()) child->Destroy();
    }
    for (const auto& child : mAnim2Group->Children()) child->Destroy();
}

CardObj* StageClearMgr::CopyCard(engine::Node& _parent, CardObj* _template, int _suit, int _number) {
    auto* card = _parent.AddChild<CardObj>("Card");
    card->Set(static_cast<eSUIT_TYPE>(_suit), _number, eLINK_STATUS::none);
    if (_template != nullptr) card->ChangeTheme(CardObj::ThemeID);
    card->IsOpen(true);
    card->SetButtonLock(true);
    card->SetRotation(0);
    card->SetScale(1);
    return card;
}

void StageClearMgr::Show(CardObj* _template) {
    Show(_template, engine::Random::Shared().Range(1, 101) > 50 ? 2 : 1);
}

void StageClearMgr::Show(CardObj* _template, int _show) {
    Hide();
    mIsShowing = true;
    mCurrentShow = _show;
    mImageInput->SetActive(true);
    const float bottom = -mAnimGroups[2]->Size().y * 0.5f;
    mSkipObj->SetPosition(0, bottom + TableLayout::ITEM_BAR_Y + TableLayout::ITEM_HEIGHT * 0.5f +
                                 SKIP_ABOVE_ITEMS + SKIP_SIZE.y * 0.5f);
    mBanner->SetID(Game::IsDoubleMission ? TextId::RESULT_TITLE_BONUS : TextId::RESULT_TITLE);
    StartRoutine(ProcessBanner());
    if (_show == 2) {
        mAnimGroups[1]->SetActive(true);
        int suit = 0, number = 0;
        for (int i = 0; i < SHOW_TWO_CARDS; ++i) {
            // Suits and numbers both advance with every card.
            CardObj* card = CopyCard(*mAnim2Group, _template, suit % 4 + 1, number % 13 + 1);
            card->SetPosition(0, 0);
            ++suit;
            ++number;
        }
        StartRoutine(ProcessShowTwo());
    } else {
        mAnimGroups[0]->SetActive(true);
        for (int g = 0; g < SHOW_ONE_COLUMNS; ++g) {
            const bool even = g % 2 == 0;
            const float x = mMirrored ? -COLUMN_X[g] : COLUMN_X[g];
            mAnim1Groups[g]->SetPosition(x, even ? -COLUMN_START : COLUMN_START);
            for (int j = 0; j < SHOW_ONE_CARDS; ++j) {
                CardObj* card = CopyCard(*mAnim1Groups[g], _template, SUITS_OF_SHOW_ONE[g], j % 13 + 1);
                card->SetPosition(0, (even ? CARD_STEP : -CARD_STEP) * static_cast<float>(j));
            }
        }
    }
    mFinishCall = CallLater(SHOW_SECONDS, [this] { WaitForFinish(); });
}

void StageClearMgr::Update() {
    if (mCurrentShow != 1) return;
    // Four endless columns of cards scroll in alternate directions.
    for (int g = 0; g < SHOW_ONE_COLUMNS; ++g) {
        engine::Vec2 position = mAnim1Groups[g]->Position();
        if (g % 2 == 0) {
            position.y -= SCROLL_STEP;
            if (position.y < -SCROLL_LIMIT) position.y += SCROLL_WRAP;
        } else {
            position.y += SCROLL_STEP;
            if (position.y > SCROLL_LIMIT) position.y -= SCROLL_WRAP;
        }
        mAnim1Groups[g]->SetPosition(position);
    }
}

engine::Routine StageClearMgr::ProcessBanner() {
    mAnimGroups[2]->SetActive(true);
    mBanner->SetActive(false);
    mSkipObj->SetActive(false);
    co_await engine::NextFrame();
    mBanner->SetActive(true);
    // "stageclear00": the banner drops in with an overshoot; its landing lights the light.
    for (int frame = 1; frame <= BANNER_IN_FRAMES; ++frame) {
        const float t = static_cast<float>(frame) / BANNER_IN_FRAMES;
        const float overshoot = 1.f + 0.25f * std::sin(t * 3.1415927f);
        mBanner->SetScale(t * overshoot + (1 - t) * 0.2f);
        mBanner->SetAlpha(std::min(1.f, t * 2));
        co_await engine::NextFrame();
    }
    mBanner->SetScale(1);
    mStageClearLight->SetActive(true);
    mSkipObj->SetActive(true);
    // "stageclear01": a gentle pulse of the banner and its band.
    for (int frame = 0;; ++frame) {
        const float t = static_cast<float>(frame % BANNER_PULSE_FRAMES) / BANNER_PULSE_FRAMES;
        mBanner->SetScale(1.f + 0.04f * std::sin(t * 6.2831853f));
        mStageClearLight->SetAlpha(0.85f + 0.15f * std::sin(t * 6.2831853f));
        co_await engine::NextFrame();
    }
}

engine::Routine StageClearMgr::ProcessShowTwo() {
    // "result01" at double speed: the cards burst from the centre to their places.
    const auto& cards = mAnim2Group->Children();
    const float turn = mMirrored ? -1.f : 1.f;
    for (int frame = 1; frame <= SHOW_TWO_FLY_FRAMES; ++frame) {
        const float t = static_cast<float>(frame) / SHOW_TWO_FLY_FRAMES;
        const float ease = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        for (size_t i = 0; i < cards.size() && i < mAnim2Places.size(); ++i) {
            const engine::Vec2 place = mAnim2Places[i];
            cards[i]->SetPosition(engine::Vec2{turn * place.x, place.y} * ease);
            cards[i]->SetRotation(turn * (360.f * (1 - ease) + static_cast<float>(i) * 14.f * ease));
        }
        co_await engine::NextFrame();
    }
    // "result01_1": the whole fan turns slowly.
    for (int frame = 0;; ++frame) {
        mAnim2Group->SetRotation(turn * static_cast<float>(frame) * SHOW_TWO_TURN);
        co_await engine::NextFrame();
    }
}

void StageClearMgr::WaitForFinish() {
    mFinishCall = 0;
    if (Game::Instance != nullptr) Game::Instance->ClickStageClear();
}

void StageClearMgr::ClickSkip() {
    if (!mIsShowing) return;
    if (Game::Instance != nullptr) Game::Instance->ClickStageClear();
}

void StageClearMgr::Finish() {
    if (mFinishCall != 0) CancelCall(mFinishCall);
    mFinishCall = 0;
    Hide();
}
