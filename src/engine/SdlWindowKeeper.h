// Keeps the window's place, size and full-screen state in the preference store as the player
// changes them, and switches full screen.
#pragma once

#include <cstdint>

#include "engine/WindowPlacement.h"

struct SDL_Window;

namespace engine {

class PreferenceStore;

class SdlWindowKeeper {
public:
    // The window waits this long after its last move or resize before it is written (a drag of
    // the window sends many).
    static constexpr uint64_t SAVE_AFTER_MS = 1000;

    SdlWindowKeeper(SDL_Window* _window, PreferenceStore& _store);
    ~SdlWindowKeeper();
    SdlWindowKeeper(const SdlWindowKeeper&) = delete;
    SdlWindowKeeper& operator=(const SdlWindowKeeper&) = delete;

    // The window moved or changed size (a window event of SDL).
    void OnMovedOrResized();
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // Writes the placement once the window has kept still since its last change.
    void Tick();
    const WindowPlacement& Placement() const { return mPlacement; }

private:
    // Reads the window as it stands; its size and place only while it is neither full screen
    // nor maximized, so the size it comes back to is kept.
    void Read();
    void Save();

    SDL_Window* mWindow;
    PreferenceStore& mStore;
    WindowPlacement mPlacement;
    WindowPlacement mSaved;
    uint64_t mChangedAt = 0;
};

}  // namespace engine
