// The once-per-second tick of real time to which screens attach their countdowns and checks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/Singleton.h"

class Timer final : public Singleton<Timer> {
public:
    std::string_view TypeName() const override { return "Timer"; }

    // Lists the callback unless this owner's operation is listed already, then calls it once at
    // once either way. Listeners are known by owner and operation name, so an owner removes
    // itself with the same pair.
    void AddListener(engine::Node* _owner, std::string_view _operation, std::function<void()> _callback);
    static void RemoveListener(const engine::Node* _owner, std::string_view _operation);
    static size_t ListenerCount() { return mOnCallback.size(); }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    engine::Routine ProcessTick();

    struct Listener {
        const engine::Node* owner;
        engine::Weak<engine::Node> alive;
        std::string operation;
        std::function<void()> callback;
    };
    static inline std::vector<Listener> mOnCallback;
};
