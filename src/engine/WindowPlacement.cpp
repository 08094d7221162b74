// Where the window stands on the desktop.
#include "engine/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/PreferenceStore.h"

namespace engine::window_placement {

namespace {

constexpr const char* KEY_X = "window.x";
constexpr const char* KEY_Y = "window.y";
constexpr const char* KEY_WIDTH = "window.width";
constexpr const char* KEY_HEIGHT = "window.height";
constexpr const char* KEY_FULLSCREEN = "window.fullscreen";
// Far beyond any desktop: a value past it is not a place a window was.
constexpr int64_t MAX_COORDINATE = 1 << 20;

bool Sane(int64_t _value) {
    return _value > -MAX_COORDINATE && _value < MAX_COORDINATE;
}

}  // namespace

std::optional<WindowPlacement> Load(const PreferenceStore& _store) {
    for (const char* key : {KEY_X, KEY_Y, KEY_WIDTH, KEY_HEIGHT, KEY_FULLSCREEN}) {
        if (!_store.HasKey(key)) return std::nullopt;
    }
    const int64_t x = _store.GetInt(KEY_X), y = _store.GetInt(KEY_Y);
    const int64_t width = _store.GetInt(KEY_WIDTH), height = _store.GetInt(KEY_HEIGHT);
    if (!Sane(x) || !Sane(y) || width <= 0 || height <= 0 || !Sane(width) || !Sane(height))
        return std::nullopt;
    return WindowPlacement{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                           static_cast<int>(height), _store.GetInt(KEY_FULLSCREEN) != 0};
}

void Save(PreferenceStore& _store, const WindowPlacement& _placement) {
    _store.SetAll({{KEY_X, int64_t{_placement.x}},
                   {KEY_Y, int64_t{_placement.y}},
                   {KEY_WIDTH, int64_t{_placement.width}},
                   {KEY_HEIGHT, int64_t{_placement.height}},
                   {KEY_FULLSCREEN, int64_t{_placement.fullscreen ? 1 : 0}}});
}

WindowPlacement FitToDisplays(WindowPlacement _placement, const std::vector<DisplayArea>& _displays) {
    if (_displays.empty()) return _placement;
    const auto overlap = [&](const DisplayArea& _d) {
        const int64_t w =
            std::min(_placement.x + _placement.width, _d.x + _d.width) - std::max(_placement.x, _d.x);
        const int64_t h =
            std::min(_placement.y + _placement.height, _d.y + _d.height) - std::max(_placement.y, _d.y);
        return w > 0 && h > 0 ? w * h : int64_t{0};
    };
    const auto most = std::max_element(
        _displays.begin(), _displays.end(),
        [&](const DisplayArea& _a, const DisplayArea& _b) { return overlap(_a) < overlap(_b); });
    const bool lost = overlap(*most) == 0;
    const DisplayArea& display = lost ? _displays.front() : *most;

    // Shrink into the display with the window's shape; never below the smallest window.
    const double fit = std::min({1.0, static_cast<double>(display.width) / _placement.width,
                                 static_cast<double>(display.height) / _placement.height});
    _placement.width = std::max(MIN_WIDTH, static_cast<int>(std::floor(_placement.width * fit)));
    _placement.height = std::max(MIN_HEIGHT, static_cast<int>(std::floor(_placement.height * fit)));
    if (lost) {
        _placement.x = display.x + (display.width - _placement.width) / 2;
        _placement.y = display.y + (display.height - _placement.height) / 2;
    }
    _placement.x = std::clamp(_placement.x, display.x,
                              std::max(display.x, display.x + display.width - _placement.width));
    _placement.y = std::clamp(_placement.y, display.y,
                              std::max(display.y, display.y + display.height - _placement.height));
    return _placement;
}

}  // namespace engine::window_placement
