// A small particle system of our own: bursts and streams of tinted sprites that fly, fall, shrink
// and fade, drawn by the system itself in one pass.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"

class ParticleSystem : public engine::Node {
public:
    struct Settings {
        int burst = 20;         // particles at the start of each play
        float rate = 0;         // particles per second while playing (0 = none)
        bool loop = false;      // keeps emitting until stopped
        float duration = 1;     // how long one play emits (a looping one starts again)
        float lifetime = 0.8f;  // seconds, spread by lifetimeSpread either way
        float lifetimeSpread = 0.2f;
        float speedMin = 150, speedMax = 350;  // units per second
        float angle = 90, spread = 180;        // direction in degrees (counter-clockwise) and its spread
        float gravity = -600;                  // units per second squared along y
        float startSize = 24, endSize = 4;
        engine::Color startColor = engine::Color::White();
        engine::Color endColor = engine::Color::White().WithAlpha(0);
        engine::SpriteRef sprite;  // none: a round dot
    };

    explicit ParticleSystem(std::string _name = "Particles");
    ParticleSystem(std::string _name, Settings _settings);
    std::string_view TypeName() const override { return "ParticleSystem"; }

    Settings& Config() { return mSettings; }
    const Settings& Config() const { return mSettings; }
    // Starts emitting (with the systems among its children when asked).
    void Play(bool _withChildren = true);
    // Stops emitting and removes every particle.
    void Stop(bool _withChildren = true);
    bool IsEmitting() const { return mEmitting; }
    // Any particle of this system (and its child systems) still alive.
    bool IsAlive(bool _withChildren = true) const;
    size_t ParticleCount() const { return mParticles.size(); }

    void Draw(engine::DrawList& _list, const engine::Affine& _world, float _alpha) const override;

protected:
    void Update() override;

private:
    struct Particle {
        engine::Vec2 pos, velocity;
        float age = 0, life = 1;
    };
    void Emit(int _count);

    Settings mSettings;
    std::vector<Particle> mParticles;
    bool mEmitting = false;
    float mEmitTime = 0;
    float mRateCarry = 0;
};
