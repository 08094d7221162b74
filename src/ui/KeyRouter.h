// Sends the keys the player presses to the newest window that takes keys, as the back key goes
// to the newest window on the back-key stack.
#pragma once

class KeyRouter {
public:
    // Once a frame, before the back key is handled.
    static void RouteFrame();
};
