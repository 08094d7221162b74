// Where the window stands on the desktop, kept in the preference store between runs.
#pragma once

#include <optional>
#include <vector>

namespace engine {

class PreferenceStore;

struct WindowPlacement {
    // Top-left corner on the desktop and size, in window units, of the window when it is neither
    // full screen nor maximized.
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The usable part of one display, in desktop coordinates.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

namespace window_placement {

// The smallest window a remembered one may come back as.
inline constexpr int MIN_WIDTH = 180;
inline constexpr int MIN_HEIGHT = 320;

// The placement kept by the last run, or none (a first run, or values that make no window).
std::optional<WindowPlacement> Load(const PreferenceStore& _store);
void Save(PreferenceStore& _store, const WindowPlacement& _placement);

// A remembered placement fitted to the displays there are now: on the display it overlaps most
// (centred on the first when it is on none), no larger than that display (the aspect kept) and
// wholly on it.
WindowPlacement FitToDisplays(WindowPlacement _placement, const std::vector<DisplayArea>& _displays);

}  // namespace window_placement

}  // namespace engine
