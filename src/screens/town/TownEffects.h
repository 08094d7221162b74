// The town's two shows: the unveiling of a finished building and the coins of a collection.
#pragma once

#include <functional>

#include "engine/Drawables.h"

// The finished building rises out of its wrapping in a burst of light.
class BuildCompleteShow final : public engine::Node {
public:
    BuildCompleteShow() : Node("BuildComplete") {}
    std::string_view TypeName() const override { return "BuildCompleteShow"; }

    engine::SpriteNode* Light() const { return mLight; }
    engine::Node* Particles() const { return mParticles; }
    engine::SpriteNode* Image() const { return mImage; }
    // Plays the rise; _onEvent runs at its peak, when the light should come on.
    void Play(std::function<void()> _onEvent);
    void Stop();

protected:
    void OnCreate() override;
    void Update() override;

private:
    engine::Routine ProcessPlay(std::function<void()> _onEvent);

    engine::SpriteNode* mLight = nullptr;
    engine::Node* mParticles = nullptr;
    engine::SpriteNode* mImage = nullptr;
    uint64_t mPlay = 0;
    float mTime = 0;
};

// Coins that jump out of a house and fade; active for two seconds at a time.
class CoinBurst final : public engine::Node {
public:
    static constexpr int COIN_CNT = 8;
    CoinBurst() : Node("CoinBurst") {}
    std::string_view TypeName() const override { return "CoinBurst"; }

protected:
    void OnCreate() override;
    void OnEnable() override { mTime = 0; }
    void Update() override;

private:
    float mTime = 0;
};
