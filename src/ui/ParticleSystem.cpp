// The particle system.
#include "ui/ParticleSystem.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Renderer.h"
#include "ui/OBJ.h"

namespace {

constexpr float DEG_TO_RAD = 3.14159265f / 180.f;

float RandomRange(float _min, float _max) {
    // Random::Range is for integers; a thousand steps are plenty for a spark.
    constexpr int STEPS = 1000;
    const int step = engine::Random::Shared().Range(0, STEPS + 1);
    return _min + (_max - _min) * static_cast<float>(step) / STEPS;
}

engine::Color LerpColor(engine::Color _a, engine::Color _b, float _t) {
    return {engine::Lerp(_a.r, _b.r, _t), engine::Lerp(_a.g, _b.g, _t), engine::Lerp(_a.b, _b.b, _t),
            engine::Lerp(_a.a, _b.a, _t)};
}

}  // namespace

ParticleSystem::ParticleSystem(std::string _name) : ParticleSystem(std::move(_name), Settings()) {}

ParticleSystem::ParticleSystem(std::string _name, Settings _settings)
    : Node(std::move(_name)), mSettings(std::move(_settings)) {
    if (!mSettings.sprite) mSettings.sprite = engine::SpriteStore::Circle(16);
}

void ParticleSystem::Play(bool _withChildren) {
    mEmitting = true;
    mEmitTime = 0;
    mRateCarry = 0;
    Emit(mSettings.burst);
    if (!_withChildren) return;
    for (const auto& child : Children()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(child.get())) system->Play(true);
    }
}

void ParticleSystem::Stop(bool _withChildren) {
    mEmitting = false;
    mParticles.clear();
    engine::Node::MarkDirty();
    if (!_withChildren) return;
    for (const auto& child : Children()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(child.get())) system->Stop(true);
    }
}

bool ParticleSystem::IsAlive(bool _withChildren) const {
    if (!mParticles.empty() || (mEmitting && (mSettings.loop || mSettings.rate > 0))) return true;
    if (!_withChildren) return false;
    for (const auto& child : Children()) {
        if (auto* system = dynamic_cast<const ParticleSystem*>(child.get()); system && system->IsAlive(true))
            return true;
    }
    return false;
}

void ParticleSystem::Emit(int _count) {
    for (int i = 0; i < _count; ++i) {
        Particle p;
        const float angle = (mSettings.angle + RandomRange(-0.5f, 0.5f) * mSettings.spread) * DEG_TO_RAD;
        const float speed = RandomRange(mSettings.speedMin, mSettings.speedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.life = std::max(0.05f, mSettings.lifetime + RandomRange(-1, 1) * mSettings.lifetimeSpread);
        mParticles.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = OBJ::FRAME_DELTA_TIME_FOR_SCALE();
    if (mEmitting) {
        mEmitTime += dt;
        if (mSettings.rate > 0) {
            mRateCarry += mSettings.rate * dt;
            const int count = static_cast<int>(mRateCarry);
            mRateCarry -= static_cast<float>(count);
            Emit(count);
        }
        if (mEmitTime >= mSettings.duration) {
            if (mSettings.loop) {
                mEmitTime = 0;
                Emit(mSettings.burst);
            } else {
                mEmitting = false;
            }
        }
    }
    for (auto& p : mParticles) {
        p.age += dt;
        p.velocity.y += mSettings.gravity * dt;
        p.pos += p.velocity * dt;
    }
    std::erase_if(mParticles, [](const Particle& _p) { return _p.age >= _p.life; });
    if (!mParticles.empty() || mEmitting) engine::Node::MarkDirty();
}

void ParticleSystem::Draw(engine::DrawList& _list, const engine::Affine& _world, float _alpha) const {
    if (!mSettings.sprite) return;
    for (const auto& p : mParticles) {
        const float t = std::min(1.f, p.age / p.life);
        const float size = engine::Lerp(mSettings.startSize, mSettings.endSize, t);
        engine::Color color = LerpColor(mSettings.startColor, mSettings.endColor, t);
        color.a *= _alpha;
        _list.AddSprite(_world, {p.pos.x - size * 0.5f, p.pos.y - size * 0.5f, size, size}, *mSettings.sprite,
                        color);
    }
}
