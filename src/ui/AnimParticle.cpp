// The particle player.
#include "ui/AnimParticle.h"

#include <vector>

ParticleSystem* AnimParticle::FindSystem() const {
    for (const auto& child : Children()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(child.get())) return system;
    }
    return nullptr;
}

void AnimParticle::OnEnable() {
    if (!mIsInit) {
        mIsInit = true;
        // Any system after the first that loops makes the whole effect loop.
        std::vector<ParticleSystem*> systems;
        CollectOfType(systems);
        for (size_t i = 1; i < systems.size(); ++i) mIsLoop = mIsLoop || systems[i]->Config().loop;
    }
    if (mIsPlayAwake) Play();
}

void AnimParticle::OnDisable() {
    if (IsQuit() || mStopping) return;
    if (auto* system = FindSystem()) system->Stop(true);
}

void AnimParticle::Play(engine::Vec2 _pos) {
    Stop();
    SetActive(true);
    StartRoutine(ProcessPlay(_pos));
}

engine::Routine AnimParticle::ProcessPlay(engine::Vec2 _pos) {
    const engine::Vec2 local = Parent() != nullptr ? Parent()->ToLocal(_pos) : _pos;
    SetPosition(local);
    ParticleSystem* system = FindSystem();
    if (system == nullptr) {
        Stop();
        co_return;
    }
    system->Play(true);
    if (mIsLoop || system->Config().loop) co_return;
    co_await engine::Seconds(FIRST_CHECK);
    for (;;) {
        const ParticleSystem* current = FindSystem();
        if (current == nullptr || !current->IsAlive(true)) break;
        co_await engine::Seconds(CHECK_EVERY);
    }
    Stop();
}

void AnimParticle::Stop() {
    mStopping = true;
    StopAllRoutines();
    SetActive(false);
    if (auto* system = FindSystem()) system->Stop(true);
    mStopping = false;
}

bool AnimParticle::IsPlaying() const {
    const ParticleSystem* system = FindSystem();
    return IsActiveSelf() && system != nullptr && system->IsAlive(true);
}
