// The kit's sound hook.
#include "ui/UiSound.h"

void UiSound::SetPlayer(Player _player) {
    Current() = std::move(_player);
}

void UiSound::Play(std::string_view _clip) {
    if (Current()) Current()(_clip);
}

UiSound::Player& UiSound::Current() {
    // Set from another file's start-up: the hook must exist before whoever sets it.
    static Player player;
    return player;
}
