// Plays the particle system among its children at a place; a burst that does not loop stops
// itself once its last particle has died.
#pragma once

#include "ui/OBJ.h"
#include "ui/ParticleSystem.h"

class AnimParticle : public OBJ {
public:
    static constexpr float FIRST_CHECK = 1.0f;
    static constexpr float CHECK_EVERY = 0.1f;

    explicit AnimParticle(bool _isPlayAwake = false, std::string _name = "AnimParticle")
        : OBJ(std::move(_name)), mIsPlayAwake(_isPlayAwake) {}
    std::string_view TypeName() const override { return "AnimParticle"; }

    void Play() { Play(WorldPosition()); }
    void Play(engine::Vec2 _pos);
    void Stop();
    void SetScale(float _scale) { engine::Node::SetScale(_scale); }
    bool IsPlaying() const;
    bool IsLoop() const { return mIsLoop; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ProcessPlay(engine::Vec2 _pos);
    ParticleSystem* FindSystem() const;

    bool mIsPlayAwake;
    bool mIsInit = false;
    bool mIsLoop = false;
    bool mStopping = false;
};
