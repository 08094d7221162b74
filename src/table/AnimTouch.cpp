// The touch effect: a ring that widens and fades, and sparks that fly out from the finger.
#include "table/AnimTouch.h"
#include "table/TableTiming.h"

#include <cmath>

namespace {

using TableTiming::TOUCH_FRAMES;
constexpr float RING_START = 24;
constexpr float RING_END = 86;
constexpr float SPARK_SIZE = 10;
constexpr float SPARK_REACH = 64;
constexpr engine::Color RING_COLOR = engine::Color::Rgb(0xFFF4C2, 0.85f);
constexpr engine::Color SPARK_COLOR = engine::Color::Rgb(0xFFE27A);

}  // namespace

void AnimTouch::OnInit() {
    mRing = AddChild<engine::SpriteNode>("Ring", engine::SpriteStore::Circle(48));
    mRing->SetColor(RING_COLOR);
    for (int i = 0; i < SPARK_CNT; ++i) {
        mSparks[i] = AddChild<engine::SpriteNode>("Spark", engine::SpriteStore::Circle(16));
        mSparks[i]->SetColor(SPARK_COLOR);
        mSparks[i]->SetSize(SPARK_SIZE, SPARK_SIZE);
    }
    SetActive(false);
}

void AnimTouch::Show(engine::Vec2 _world) {
    SetActive(true);
    SetAsLastSibling();
    SetWorldPosition(_world);
    if (mRoutine != 0) StopRoutine(mRoutine);
    mRoutine = StartRoutine(ProcessTouch());
}

void AnimTouch::Hide() {
    if (mRoutine != 0) StopRoutine(mRoutine);
    mRoutine = 0;
    SetActive(false);
}

engine::Routine AnimTouch::ProcessTouch() {
    for (int frame = 0; frame <= TOUCH_FRAMES; ++frame) {
        const float t = static_cast<float>(frame) / TOUCH_FRAMES;
        const float ease = 1.f - (1.f - t) * (1.f - t);
        const float ring = RING_START + (RING_END - RING_START) * ease;
        mRing->SetSize(ring, ring);
        mRing->SetAlpha((1.f - t) * 0.6f);
        for (int i = 0; i < SPARK_CNT; ++i) {
            const float angle = static_cast<float>(i) * 6.2831853f / SPARK_CNT + 0.3f;
            mSparks[i]->SetPosition(std::cos(angle) * SPARK_REACH * ease,
                                    std::sin(angle) * SPARK_REACH * ease);
            mSparks[i]->SetAlpha(1.f - t);
        }
        co_await engine::NextFrame();
    }
    mRoutine = 0;
    SetActive(false);
}
