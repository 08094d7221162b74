// Shared pieces of the town art: colours, shapes, soft shadows, emoji drawing and the sprite sheets.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace townart {

struct Rgb {
    double r, g, b;
    static constexpr Rgb Of(uint32_t _hex) {
        return {((_hex >> 16) & 0xFF) / 255.0, ((_hex >> 8) & 0xFF) / 255.0, (_hex & 0xFF) / 255.0};
    }
    Rgb Mix(const Rgb& _o, double _t) const {
        return {r + (_o.r - r) * _t, g + (_o.g - g) * _t, b + (_o.b - b) * _t};
    }
    Rgb Shade(double _f) const { return _f < 0 ? Mix({0, 0, 0}, -_f) : Mix({1, 1, 1}, _f); }
};

// The sun stands to the upper left: lit faces take LIGHT, faces turned away SHADE, shadows fall right.
inline constexpr double LIGHT = 0.12;
inline constexpr double SHADE = -0.22;
inline constexpr double SHADOW_SKEW = 0.35;
inline const Rgb OUTLINE = Rgb::Of(0x4A3428);

void SetColor(cairo_t* _cr, const Rgb& _c, double _alpha = 1);
void RoundedRect(cairo_t* _cr, double _x, double _y, double _w, double _h, double _r);
// A soft elliptical shadow on the ground, centred on _cx, _cy, thrown a little to the right.
void GroundShadow(cairo_t* _cr, double _cx, double _cy, double _rx, double _ry, double _alpha = 0.32);
// Fills the current path with _c and strokes it with the outline colour.
void FillOutlined(cairo_t* _cr, const Rgb& _c, double _width = 2.5);
void VerticalGradient(cairo_t* _cr, const Rgb& _top, const Rgb& _bottom, double _y0, double _y1,
                      double _alpha = 1);

// A tiny deterministic random source, so every run draws the same pictures.
class Dice {
public:
    explicit Dice(uint32_t _seed) : mState(_seed * 2654435761u + 12345u) {}
    double Next() {
        mState = mState * 1664525u + 1013904223u;
        return static_cast<double>(mState >> 8) / static_cast<double>(1u << 24);
    }
    double Range(double _a, double _b) { return _a + (_b - _a) * Next(); }

private:
    uint32_t mState;
};

// Colour emoji from a bitmap emoji font, shaped so that joined sequences come out as one picture.
class Emoji {
public:
    explicit Emoji(const std::string& _fontFile);
    ~Emoji();
    Emoji(const Emoji&) = delete;
    Emoji& operator=(const Emoji&) = delete;
    bool Ok() const { return mOk; }
    // Draws _text (one emoji, UTF-8) _size units tall with its centre at (_cx, _cy).
    // Answers false when the font has no single picture for it.
    bool Draw(cairo_t* _cr, const std::string& _text, double _cx, double _cy, double _size,
              double _alpha = 1);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    bool mOk = false;
};

// Sprites packed into sheets of one atlas, written as PNGs and an index the game reads.
class Atlas {
public:
    // Pixels between sprites, so that smooth scaling never reads a neighbour.
    static constexpr int GAP = 4;
    Atlas(std::string _name, int _sheetWidth) : mName(std::move(_name)), mSheetWidth(_sheetWidth) {}
    ~Atlas();
    // A sprite of _w x _h units drawn by _draw (origin at its top-left); borders for nine-slicing.
    template <typename Fn>
    void Add(const std::string& _name, int _w, int _h, Fn&& _draw, std::vector<int> _border = {}) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _w, _h);
        cairo_t* cr = cairo_create(s);
        _draw(cr);
        cairo_destroy(cr);
        mItems.push_back({_name, s, std::move(_border), mNewSheetWidth});
        mNewSheetWidth = 0;
    }
    // The sprites added from here on go on sheets of their own, _width wide (a screen that shows
    // only them then decodes only those).
    void NewSheet(int _width) { mNewSheetWidth = _width; }
    // Writes <dir>/<name>_<n>.png and <dir>/<name>.json; false on a failed write.
    bool Write(const std::string& _dir) const;

private:
    struct Item {
        std::string name;
        cairo_surface_t* surface;
        std::vector<int> border;
        int newSheetWidth = 0;  // starts a sheet of this width
    };
    std::string mName;
    int mNewSheetWidth = 0;
    int mSheetWidth;
    std::vector<Item> mItems;
};

// One whole picture of _w x _h written as <file>.
template <typename Fn>
bool WritePicture(const std::string& _file, int _w, int _h, Fn&& _draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _w, _h);
    cairo_t* cr = cairo_create(s);
    _draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const bool ok = cairo_surface_write_to_png(s, _file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace townart
