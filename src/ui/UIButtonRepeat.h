// A button that, held down, repeats its click: after DELAY_TIME, then every REPEAT_TIME.
#pragma once

#include <functional>
#include <string>

#include "ui/UIButton.h"

class UIButtonRepeat : public UIButton {
public:
    static constexpr float DELAY_TIME = 1.0f;
    static constexpr float REPEAT_TIME = 0.05f;

    explicit UIButtonRepeat(std::string _name = "ButtonRepeat", engine::SpriteRef _sprite = nullptr)
        : UIButton(std::move(_name), std::move(_sprite)) {}
    std::string_view TypeName() const override { return "UIButtonRepeat"; }

    bool IsRepeating() const { return mIsRepeating; }
    // Called once a repeat ends, and after every ordinary click.
    void SetOnRepeatFinishListener(std::function<void()> _callback) {
        mOnRepeatFinishCallback = std::move(_callback);
    }
    // Ends a repeat that is running.
    void Stop();

protected:
    void OnButtonClick() override;
    void OnPointerDown(const engine::PointerEvent& _e) override;
    void OnPointerUp(const engine::PointerEvent& _e) override;
    void OnDisable() override;
    void OnDestroy() override { mOnRepeatFinishCallback = nullptr; }

private:
    engine::Routine ProcessRepeat();

    bool mIsRepeating = false;
    // The press repeated: its release must not count as one more click.
    bool mRepeatedThisPress = false;
    uint64_t mRepeatRoutine = 0;
    std::function<void()> mOnRepeatFinishCallback;
};
