// The base of timed animation players: play by name at a place with a finish callback, stop, pause.
#pragma once

#include <functional>
#include <string>

#include "ui/OBJ.h"

class Anim : public OBJ {
public:
    using Callback = std::function<void()>;

    explicit Anim(std::string _name = "Anim") : OBJ(std::move(_name)) {}
    std::string_view TypeName() const override { return "Anim"; }

    bool IsStopHide = false;
    std::string ANIM_NAME;
    bool IsPlaying() const { return mIsPlaying; }
    bool IsPause() const { return mIsPause; }

    virtual void Play(Callback _onFinish) { Play(ANIM_NAME, WorldPosition(), std::move(_onFinish)); }
    virtual void Play(engine::Vec2 _pos, Callback _onFinish) { Play(ANIM_NAME, _pos, std::move(_onFinish)); }
    virtual void Play(const std::string& _name, engine::Vec2 _pos, Callback _onFinish);
    virtual void Stop();
    // The animation's end: stop, then the finish callback once.
    virtual void OnFinish();
    void Pause() override;
    void Resume() override;

protected:
    void OnFree() override { mOnFinish = nullptr; }

    bool mIsPlaying = false;
    bool mIsPause = false;
    Callback mOnFinish;
};
