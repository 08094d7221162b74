// The local rewarded video.
#include "platform/RewardVideoPopup.h"

#include <cmath>

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Texture.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(RewardVideoPopup)

namespace {

constexpr float SCREEN_WIDTH = 720;
constexpr float SCREEN_HEIGHT = 1280;
constexpr float PI = 3.14159265f;
constexpr int CARD_CNT = 7;
constexpr float CARD_WIDTH = 120;
constexpr float CARD_HEIGHT = 168;
constexpr float ORBIT_RADIUS = 210;
constexpr float ORBIT_TURNS_PER_SECOND = 0.12f;
constexpr float CARD_BOB = 24;
constexpr float SUIT_PULSE_PER_SECOND = 1.5f;
constexpr float COUNTDOWN_FONT = 56;
constexpr engine::Color SCREEN = engine::Color::Rgb(0x0E2A1E);
constexpr engine::Color CARD_FACE = engine::Color::Rgb(0xFBF7EE);
constexpr engine::Color SUIT_RED = engine::Color::Rgb(0xC8323C);
constexpr engine::Color SUIT_BLACK = engine::Color::Rgb(0x23262B);
constexpr const char* SUITS[] = {"\xE2\x99\xA0", "\xE2\x99\xA5", "\xE2\x99\xA6", "\xE2\x99\xA3"};

}  // namespace

bool RewardVideoPopup::Play(int _seconds, std::function<void()> _onReward, std::function<void()> _onClosed) {
    if (!engine::Engine::Exists() || engine::Node::IsQuitting()) return false;
    auto* popup = Popup::Make<RewardVideoPopup>("RewardVideoPopup");
    if (popup == nullptr) return false;
    popup->Show(false, std::move(_onClosed));
    popup->Start(_seconds, std::move(_onReward));
    return true;
}

void RewardVideoPopup::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    // The video covers the whole screen, whatever its shape.
    auto* screen = panel.AddChild<engine::SpriteNode>("Screen", engine::SpriteStore::White());
    screen->SetColor(SCREEN);
    screen->SetSize(SCREEN_WIDTH * 3, SCREEN_HEIGHT * 3);
    screen->SetTouchable(true);

    mStage = panel.AddChild<engine::Node>("Stage");
    mStage->SetPosition(0, 60);
    for (int i = 0; i < CARD_CNT; ++i) {
        auto* card = mStage->AddChild<engine::SpriteNode>("Card" + std::to_string(i),
                                                          engine::SpriteStore::RoundedRect(18));
        card->SetColor(CARD_FACE);
        card->SetSize(CARD_WIDTH, CARD_HEIGHT);
        auto* suit = card->AddChild<engine::TextNode>("Suit", SUITS[i % 4]);
        suit->SetFace({"Font/DejaVuSans.ttf", 0});
        suit->SetFontSize(72);
        suit->SetColor(i % 4 == 1 || i % 4 == 2 ? SUIT_RED : SUIT_BLACK);
        suit->SetSize(CARD_WIDTH, CARD_HEIGHT);
        mCards.push_back(card);
    }
    UiStyle::AddLabel(panel, "Title", TextId::REWARD_VIDEO, UiStyle::TITLE_FONT, {0, 470}, {640, 70},
                      UiStyle::TITLE_INK, true);
    mHint = UiStyle::AddLabel(panel, "Hint", TextId::REWARD_VIDEO_HINT, UiStyle::BODY_FONT, {0, -250},
                              {640, 90}, UiStyle::TITLE_INK);
    mCountdown = UiStyle::AddLabel(panel, "Countdown", 0, COUNTDOWN_FONT, {0, -345}, {400, 80},
                                   UiStyle::STAR_ON, true);
    mWarning = UiStyle::AddLabel(panel, "Warning", TextId::REWARD_VIDEO_CLOSE_WARNING, UiStyle::SMALL_FONT,
                                 {0, -430}, {640, 50}, UiStyle::TITLE_INK);
    auto* close = UiStyle::AddButton(panel, "Close", TextId::CLOSE, UiStyle::ButtonKind::Cancel, {0, -540});
    close->AddOnClick([this] { ClickBack(); });
}

void RewardVideoPopup::Start(int _seconds, std::function<void()> _onReward) {
    mOnReward = std::move(_onReward);
    mElapsed = 0;
    mRemaining = static_cast<float>(_seconds > 0 ? _seconds : 1);
    mRewarded = false;
    mWarning->SetActive(true);
    mHint->SetID(TextId::REWARD_VIDEO_HINT);
    mCountdown->SetText(Localize::Format(TextId::SECONDS_LEFT, static_cast<int>(std::ceil(mRemaining))));
    Animate(0);
}

void RewardVideoPopup::Update() {
    if (!IsActiveSelf()) return;
    // Real time: a slowed game does not make the player watch longer.
    const float step = engine::Clock::Main().UnscaledDeltaTime();
    mElapsed += step;
    Animate(mElapsed);
    if (mRewarded) return;
    mRemaining -= step;
    if (mRemaining > 0) {
        mCountdown->SetText(Localize::Format(TextId::SECONDS_LEFT, static_cast<int>(std::ceil(mRemaining))));
        return;
    }
    mRemaining = 0;
    mRewarded = true;
    mWarning->SetActive(false);
    mHint->SetID(TextId::REWARD_EARNED);
    mCountdown->SetText("");
    auto onReward = std::move(mOnReward);
    mOnReward = nullptr;
    if (onReward) onReward();
}

void RewardVideoPopup::Animate(float _t) {
    // The cards circle the middle of the screen, each rocking on its own beat.
    const float turn = _t * ORBIT_TURNS_PER_SECOND * 2 * PI;
    for (size_t i = 0; i < mCards.size(); ++i) {
        const float phase = turn + static_cast<float>(i) * 2 * PI / static_cast<float>(mCards.size());
        mCards[i]->SetPosition(
            ORBIT_RADIUS * std::cos(phase),
            ORBIT_RADIUS * 0.6f * std::sin(phase) + CARD_BOB * std::sin(_t * 3 + static_cast<float>(i)));
        mCards[i]->SetRotation(20.f * std::sin(phase));
        const float pulse =
            1.f + 0.06f * std::sin(_t * SUIT_PULSE_PER_SECOND * 2 * PI + static_cast<float>(i));
        mCards[i]->SetScale(pulse);
    }
}
