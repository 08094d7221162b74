// ALSA writes its complaints to the terminal itself; on a machine without a sound card, its probe of
// the card that is not there fills several lines that say nothing to a player.
#pragma once

namespace engine {

// Gives ALSA's error messages a handler that drops them, when the library is on the machine at all
// (SDL loads it by name only when it tries ALSA).
void QuietAlsaMessages();

}  // namespace engine
