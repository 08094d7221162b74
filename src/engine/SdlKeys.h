// The keyboard of SDL in the engine's keys.
#pragma once

#include <optional>

#include "engine/Keys.h"

struct SDL_KeyboardEvent;

namespace engine {

// The key of a key-down event, or none for a key the game has no name for.
std::optional<KeyPress> KeyFromSdl(const SDL_KeyboardEvent& _event);

}  // namespace engine
