// The flip-books.
#include "ui/AnimSprite.h"

#include "ui/UIAnimSprite.h"

AnimSprite::AnimSprite(engine::SpriteNode* _sprite, std::vector<engine::SpriteRef> _frames, std::string _name)
    : OBJ(std::move(_name)), m_Sprites(std::move(_frames)), mSprite(_sprite) {}

void AnimSprite::OnEnable() {
    if (mIsPlaying) Play(0);
}

float AnimSprite::Play(engine::Vec2 _pos, float _delay) {
    SetActive(true);
    SetWorldPosition(_pos);
    StopAllRoutines();
    if (m_PlayTime <= 0 || m_Sprites.empty()) return 0;
    mIsPlaying = true;
    StartRoutine(ProcessFrames(_delay));
    return m_PlayTime;
}

void AnimSprite::Stop() {
    StopAllRoutines();
    mIsPlaying = false;
    SetActive(false);
}

engine::Color AnimSprite::COLOR() const {
    const auto* sprite = mSprite.Get();
    return sprite != nullptr ? sprite->GetColor() : engine::Color::White();
}

void AnimSprite::COLOR(engine::Color _color) {
    if (auto* sprite = mSprite.Get()) sprite->SetColor(_color);
}

void AnimSprite::ShowFrame(const engine::SpriteRef& _frame) {
    if (auto* sprite = mSprite.Get()) sprite->SetSprite(_frame);
}

engine::Routine AnimSprite::ProcessFrames(float _delay) {
    if (_delay > 0) {
        COLOR(COLOR().WithAlpha(0));
        co_await engine::Seconds(_delay);
    }
    COLOR(COLOR().WithAlpha(1));
    if (mFrame >= static_cast<int>(m_Sprites.size())) mFrame = 0;
    ShowFrame(m_Sprites[static_cast<size_t>(mFrame)]);
    const double interval = m_PlayTime / (m_TimeScale * static_cast<float>(m_Sprites.size()));
    for (;;) {
        co_await engine::Seconds(interval);
        ++mFrame;
        if (mFrame >= static_cast<int>(m_Sprites.size())) {
            // Past the last frame: back to the first; a looping book holds its last frame one
            // step longer and goes on from the second.
            mFrame = 0;
            if (!m_IsLoop) {
                Stop();
                co_return;
            }
            continue;
        }
        ShowFrame(m_Sprites[static_cast<size_t>(mFrame)]);
    }
}

void UIAnimSprite::ShowFrame(const engine::SpriteRef& _frame) {
    AnimSprite::ShowFrame(_frame);
    if (auto* sprite = Target()) sprite->SetNativeSize();
}
