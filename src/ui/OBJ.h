// The base of every scene object of the game, and of windows (screens and popups).
#pragma once

#include <functional>

#include "engine/Keys.h"
#include "engine/Node.h"

class OBJ : public engine::Node {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float FRAME_DELTA_TIME = 1.0f / 60.0f;
    // The step of per-frame animations: the time scale times FRAME_DELTA_TIME.
    static float FRAME_DELTA_TIME_FOR_SCALE();
    // True once the application has begun to quit.
    static bool IsQuit() { return engine::Node::IsQuitting(); }

    explicit OBJ(std::string _name = "OBJ") : Node(std::move(_name)) {}
    std::string_view TypeName() const override { return "OBJ"; }

    // The object's node (it is its own node here).
    engine::Node* SELF() { return this; }
    virtual bool IsActive() const { return IsActiveSelf(); }
    virtual void IsActive(bool _active) { SetActive(_active); }

    // Switches the per-frame step off and on again; timed sequences go on either way.
    virtual void Pause() { SetUpdateEnabled(false); }
    virtual void Resume() { SetUpdateEnabled(true); }

    // Waits _delay seconds of game time, then calls _callback (when given).
    uint64_t WaitForDelay(float _delay, std::function<void()> _callback);

protected:
    virtual void OnInit() {}
    virtual void OnFree() {}
    virtual void OnQuit() {}

    void OnCreate() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Routine ProcessWaitForDelay(float _delay, std::function<void()> _callback);
};

// A screen or popup: the newest window receives the back key.
class WND : public OBJ {
public:
    explicit WND(std::string _name = "WND") : OBJ(std::move(_name)) {}
    std::string_view TypeName() const override { return "WND"; }

    // The close, cancel or go-back action (the close button and the back key).
    virtual void ClickBack() {}
    // The confirm or continue action.
    virtual void ClickNext() {}

    // --- the keyboard (KeyRouter) ---
    // A key pressed while this is the newest window that takes keys; true when it did something.
    // Enter accepts.
    virtual bool OnKey(const engine::KeyPress& _key);
    // False for a window that lets the one under it play on (a timed speech line over the table).
    virtual bool TakesKeys() const { return true; }
    // What Enter does: the confirm action.
    virtual void ClickAccept() { ClickNext(); }

protected:
    void OnInit() override;
    void OnFree() override;
};
