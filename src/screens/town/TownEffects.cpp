// The town's two shows.
#include "screens/town/TownEffects.h"

#include <cmath>

#include "engine/Clock.h"
#include "screens/TownTiming.h"

namespace {
using TownTiming::RISE_EVENT_FRAME;
using TownTiming::RISE_FRAMES;
constexpr int SPARKLE_CNT = 10;
}  // namespace

void BuildCompleteShow::OnCreate() {
    mLight = AddChild<engine::SpriteNode>("Light", engine::SpriteStore::Get("Town/town#rays"));
    mLight->SetSize(520, 520);
    mImage = AddChild<engine::SpriteNode>("Image");
    mImage->SetPivot({0, 0});
    mParticles = AddChild<engine::Node>("Particles");
    for (int i = 0; i < SPARKLE_CNT; ++i) {
        auto* s = mParticles->AddChild<engine::SpriteNode>("Sparkle" + std::to_string(i),
                                                           engine::SpriteStore::Get("Town/town#sparkle"));
        s->SetSize(40, 40);
    }
}

void BuildCompleteShow::Play(std::function<void()> _onEvent) {
    Stop();
    mPlay = StartRoutine(ProcessPlay(std::move(_onEvent)));
}

void BuildCompleteShow::Stop() {
    if (mPlay != 0) StopRoutine(mPlay);
    mPlay = 0;
}

engine::Routine BuildCompleteShow::ProcessPlay(std::function<void()> _onEvent) {
    for (int f = 1; f <= RISE_FRAMES; ++f) {
        const float k = static_cast<float>(f) / RISE_FRAMES;
        // Up past its height, then settle: a little overshoot reads as a pop.
        const float sy = k < 0.7f ? 0.2f + 0.95f * (k / 0.7f) : 1.15f - 0.15f * ((k - 0.7f) / 0.3f);
        mImage->SetScale({1, sy});
        if (f == RISE_EVENT_FRAME && _onEvent) {
            mTime = 0;
            _onEvent();
        }
        co_await engine::NextFrame();
    }
    mImage->SetScale(1);
    mPlay = 0;
}

void BuildCompleteShow::Update() {
    const float dt = engine::Clock::Main().UnscaledDeltaTime();
    mTime += dt;
    if (mLight->IsActiveSelf()) {
        mLight->SetRotation(mLight->Rotation() + 20 * dt);
        mLight->SetAlpha(0.75f + 0.25f * std::sin(mTime * 3));
    }
    if (!mParticles->IsActiveSelf()) return;
    const engine::Vec2 c = mLight->Position();
    for (size_t i = 0; i < mParticles->ChildCount(); ++i) {
        auto* s = mParticles->ChildAt(i);
        const float phase = std::fmod(mTime * 0.7f + static_cast<float>(i) / SPARKLE_CNT, 1.f);
        const float angle = static_cast<float>(i) * 2.39996f;
        const float r = 60 + 160 * phase;
        s->SetPosition(std::cos(angle) * r, c.y - mParticles->Position().y + std::sin(angle) * r * 0.7f);
        s->SetAlpha(1 - phase);
        s->SetScale(0.6f + 0.6f * (1 - phase));
    }
}

void CoinBurst::OnCreate() {
    for (int i = 0; i < COIN_CNT; ++i) {
        auto* coin = AddChild<engine::SpriteNode>("Coin" + std::to_string(i),
                                                  engine::SpriteStore::Get("Town/town#goods_1"));
        coin->SetSize(44, 44);
    }
}

void CoinBurst::Update() {
    mTime += engine::Clock::Main().UnscaledDeltaTime();
    for (size_t i = 0; i < ChildCount(); ++i) {
        auto* coin = ChildAt(i);
        const float spread = (static_cast<float>(i) - (COIN_CNT - 1) / 2.f) * 26;
        const float t = std::max(0.f, mTime - 0.04f * static_cast<float>(i));
        // Thrown up and out, falling back a little, fading as they go.
        const float y = 160 + 520 * t - 700 * t * t;
        coin->SetPosition(175 + spread * (1 + t * 2), y);
        coin->SetRotation(t * 360 * (i % 2 == 0 ? 1 : -1));
        coin->SetAlpha(std::max(0.f, 1 - t / 1.1f));
    }
}
