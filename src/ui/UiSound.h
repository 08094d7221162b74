// The kit's own sounds (a button's click, a popup's opening) go through this hook, which the sound
// layer sets; the kit itself knows no sound manager.
#pragma once

#include <functional>
#include <string_view>

class UiSound {
public:
    // Plays a "Sound/..." clip once; an empty player leaves the kit silent.
    using Player = std::function<void(std::string_view _clip)>;

    static void SetPlayer(Player _player);
    static void Play(std::string_view _clip);

private:
    static Player& Current();
};
