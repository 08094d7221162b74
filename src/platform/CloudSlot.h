// The game services' saved-game slot: a cloud save and a cloud load, each after signing in. What the
// player is told, and the restart after a load, belong to the screen that asked.
#pragma once

#include <functional>

class CloudSlot {
public:
    enum class Loaded {
        done,    // the bundle is in every module and the store
        empty,   // the slot holds nothing yet: nothing changed
        failed,  // the slot cannot be read, or holds no bundle that opens: nothing changed
    };

    // Signs in (with the busy indicator), packs the bundle and writes the slot. The profile's last
    // save time is set to now inside the bundle and kept when the slot took it, else put back;
    // then _done(saved) runs, the indicator hidden. _onSignedIn runs once signed in.
    static void Save(std::function<void()> _onSignedIn, std::function<void(bool _saved)> _done);
    // Signs in, reads the slot and unpacks what it holds; then _done runs, the indicator hidden.
    static void Load(std::function<void()> _onSignedIn, std::function<void(Loaded)> _done);
};
