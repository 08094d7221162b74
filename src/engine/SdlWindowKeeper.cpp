// Keeps the window's place, size and full-screen state.
#include "engine/SdlWindowKeeper.h"

#include <SDL.h>

#include "engine/PreferenceStore.h"

namespace engine {

SdlWindowKeeper::SdlWindowKeeper(SDL_Window* _window, PreferenceStore& _store)
    : mWindow(_window), mStore(_store) {
    mSaved = window_placement::Load(mStore).value_or(WindowPlacement{});
    SDL_GetWindowPosition(mWindow, &mPlacement.x, &mPlacement.y);
    SDL_GetWindowSize(mWindow, &mPlacement.width, &mPlacement.height);
    // A window that opens full screen comes back, when left, to the size it had before.
    if (mSaved.width > 0 && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0) {
        mPlacement.x = mSaved.x;
        mPlacement.y = mSaved.y;
        mPlacement.width = mSaved.width;
        mPlacement.height = mSaved.height;
    }
    Read();
}

SdlWindowKeeper::~SdlWindowKeeper() {
    // The last move before quitting is not lost to the wait.
    Save();
}

void SdlWindowKeeper::Read() {
    const Uint32 flags = SDL_GetWindowFlags(mWindow);
    mPlacement.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
    SDL_GetWindowPosition(mWindow, &mPlacement.x, &mPlacement.y);
    SDL_GetWindowSize(mWindow, &mPlacement.width, &mPlacement.height);
}

void SdlWindowKeeper::OnMovedOrResized() {
    Read();
    mChangedAt = SDL_GetTicks64();
}

bool SdlWindowKeeper::IsFullscreen() const {
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindowKeeper::ToggleFullscreen() {
    const bool now = !IsFullscreen();
    if (now) Read();
    if (SDL_SetWindowFullscreen(mWindow, now ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    if (!now && mPlacement.width > 0) {
        // Back to the window's own place and size (not every window manager restores them, and a
        // window that opened full screen never had them on the desktop).
        SDL_SetWindowSize(mWindow, mPlacement.width, mPlacement.height);
        SDL_SetWindowPosition(mWindow, mPlacement.x, mPlacement.y);
    }
    mPlacement.fullscreen = now;
    Save();
}

void SdlWindowKeeper::Tick() {
    if (mChangedAt == 0 || SDL_GetTicks64() - mChangedAt < SAVE_AFTER_MS) return;
    mChangedAt = 0;
    Save();
}

void SdlWindowKeeper::Save() {
    if (mPlacement.width <= 0 || mPlacement.height <= 0 || mPlacement == mSaved) return;
    window_placement::Save(mStore, mPlacement);
    mSaved = mPlacement;
}

}  // namespace engine
