// Plays named clips: each clip drives its target over time and fires named events at moments;
// a clip that does not loop finishes the animation at its end. It stands in for an animation
// state machine with clip events.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/Anim.h"

class AnimClip : public Anim {
public:
    struct Clip {
        float length = 1;
        bool loop = false;
        // Sets the target's pose at time _t (0 .. length).
        std::function<void(engine::Node& _target, float _t)> apply;
        // Named events at moments of the clip, in any order.
        std::vector<std::pair<float, std::string>> events;
    };

    // _target: the node the clips move (this object when null).
    explicit AnimClip(engine::Node* _target = nullptr, std::string _name = "AnimClip")
        : Anim(std::move(_name)), mTarget(_target) {}
    std::string_view TypeName() const override { return "AnimClip"; }

    float Speed = 1;

    void AddClip(const std::string& _state, Clip _clip) { mClips[_state] = std::move(_clip); }
    bool HasClip(const std::string& _state) const { return mClips.count(_state) > 0; }

    using Anim::Play;
    void Play(const std::string& _name) { Play(_name, WorldPosition(), nullptr); }
    void Play(const std::string& _name, Callback _onFinish) {
        Play(_name, WorldPosition(), std::move(_onFinish));
    }
    void Play(const std::string& _name, engine::Vec2 _pos, Callback _onFinish) override;
    // Plays ANIM_NAME where it stands, with an event callback and no finish callback.
    void Play(std::function<void(const std::string&)> _onEvent);
    void Stop() override;
    void Pause() override;
    void Resume() override;

    void SetInteger(const std::string& _name, int _value) { mIntegers[_name] = _value; }
    int GetInteger(const std::string& _name) const;
    void SetOnEventCallback(std::function<void(const std::string&)> _onEvent) {
        mOnEventCallback = std::move(_onEvent);
    }
    void OnEvent(const std::string& _name);
    // The state machine runs (it freezes when stopped or paused).
    bool IsEnabled() const { return mEnabled; }
    float ClipTime() const { return mTime; }

protected:
    void Update() override;
    void OnFree() override;

private:
    engine::Weak<engine::Node> mTarget;
    std::map<std::string, Clip> mClips;
    std::map<std::string, int> mIntegers;
    std::function<void(const std::string&)> mOnEventCallback;
    const Clip* mClip = nullptr;
    float mTime = 0;
    bool mEnabled = true;
};
