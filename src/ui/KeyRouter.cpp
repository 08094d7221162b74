// Keys to the newest window that takes them.
#include "ui/KeyRouter.h"

#include "engine/Input.h"
#include "ui/MobileUtil.h"
#include "ui/OBJ.h"

void KeyRouter::RouteFrame() {
    const auto& keys = engine::Input::Main().KeysThisFrame();
    if (keys.empty()) return;
    // A copy: a window that a key opens or closes changes the stack.
    const auto pressed = keys;
    for (const engine::KeyPress& key : pressed) {
        const auto& stack = MobileUtil::BackKeyStack();
        for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
            engine::Node* node = entry->alive.Get();
            if (node == nullptr || !node->IsActiveInHierarchy()) continue;
            auto* window = dynamic_cast<WND*>(node);
            // Whatever stands on the stack without being a window (a video playing) keeps the keys.
            if (window == nullptr) break;
            if (!window->TakesKeys()) continue;
            window->OnKey(key);
            break;
        }
    }
}
