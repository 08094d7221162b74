// Shared pieces of the town art.
#include "Art.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace townart {

void SetColor(cairo_t* _cr, const Rgb& _c, double _alpha) {
    cairo_set_source_rgba(_cr, _c.r, _c.g, _c.b, _alpha);
}

void RoundedRect(cairo_t* _cr, double _x, double _y, double _w, double _h, double _r) {
    _r = std::min({_r, _w / 2, _h / 2});
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, _x + _w - _r, _y + _r, _r, -M_PI / 2, 0);
    cairo_arc(_cr, _x + _w - _r, _y + _h - _r, _r, 0, M_PI / 2);
    cairo_arc(_cr, _x + _r, _y + _h - _r, _r, M_PI / 2, M_PI);
    cairo_arc(_cr, _x + _r, _y + _r, _r, M_PI, 1.5 * M_PI);
    cairo_close_path(_cr);
}

void GroundShadow(cairo_t* _cr, double _cx, double _cy, double _rx, double _ry, double _alpha) {
    cairo_save(_cr);
    cairo_translate(_cr, _cx + _rx * 0.12, _cy);
    cairo_scale(_cr, _rx, _ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.12, 0.16, 0.10, _alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.65, 0.12, 0.16, 0.10, _alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.12, 0.16, 0.10, 0);
    cairo_set_source(_cr, p);
    cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(_cr);
    cairo_pattern_destroy(p);
    cairo_restore(_cr);
}

void FillOutlined(cairo_t* _cr, const Rgb& _c, double _width) {
    SetColor(_cr, _c);
    cairo_fill_preserve(_cr);
    SetColor(_cr, OUTLINE, 0.85);
    cairo_set_line_width(_cr, _width);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(_cr);
}

void VerticalGradient(cairo_t* _cr, const Rgb& _top, const Rgb& _bottom, double _y0, double _y1,
                      double _alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, _y0, 0, _y1);
    cairo_pattern_add_color_stop_rgba(p, 0, _top.r, _top.g, _top.b, _alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, _bottom.r, _bottom.g, _bottom.b, _alpha);
    cairo_set_source(_cr, p);
    cairo_fill(_cr);
    cairo_pattern_destroy(p);
}

// --- emoji ---

struct Emoji::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
};

Emoji::Emoji(const std::string& _fontFile) : mImpl(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&mImpl->library) != 0) return;
    if (FT_New_Face(mImpl->library, _fontFile.c_str(), 0, &mImpl->face) != 0) return;
    // A bitmap colour font has fixed strikes only; take the first.
    if (mImpl->face->num_fixed_sizes > 0 && FT_Select_Size(mImpl->face, 0) != 0) return;
    mImpl->font = hb_ft_font_create_referenced(mImpl->face);
    mOk = mImpl->font != nullptr;
}

Emoji::~Emoji() {
    if (mImpl->font != nullptr) hb_font_destroy(mImpl->font);
    if (mImpl->face != nullptr) FT_Done_Face(mImpl->face);
    if (mImpl->library != nullptr) FT_Done_FreeType(mImpl->library);
}

bool Emoji::Draw(cairo_t* _cr, const std::string& _text, double _cx, double _cy, double _size,
                 double _alpha) {
    if (!mOk) return false;
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, _text.c_str(), static_cast<int>(_text.size()), 0, -1);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(mImpl->font, buf, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    // A joined sequence that the font draws as one picture shapes to one glyph (a trailing
    // variation selector may leave an empty one behind).
    unsigned glyph = 0;
    int drawn = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (info[i].codepoint == 0) continue;
        if (FT_Load_Glyph(mImpl->face, info[i].codepoint, FT_LOAD_COLOR) != 0) continue;
        if (mImpl->face->glyph->bitmap.width == 0) continue;
        glyph = info[i].codepoint;
        ++drawn;
    }
    hb_buffer_destroy(buf);
    if (drawn != 1) {
        std::fprintf(stderr, "townart: the emoji font has no single picture for \"%s\"\n", _text.c_str());
        return false;
    }
    FT_Load_Glyph(mImpl->face, glyph, FT_LOAD_COLOR);
    const FT_Bitmap& bm = mImpl->face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA) return false;
    // FreeType's BGRA is premultiplied, as cairo's ARGB32 is on a little-endian machine.
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) std::copy_n(bm.buffer + y * bm.pitch, w * 4, dst + y * stride);
    cairo_surface_mark_dirty(s);
    const double scale = _size / h;
    cairo_save(_cr);
    cairo_translate(_cr, _cx - w * scale / 2, _cy - h * scale / 2);
    cairo_scale(_cr, scale, scale);
    cairo_set_source_surface(_cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_BEST);
    cairo_paint_with_alpha(_cr, _alpha);
    cairo_restore(_cr);
    cairo_surface_destroy(s);
    return true;
}

// --- atlas ---

Atlas::~Atlas() {
    for (const auto& item : mItems) cairo_surface_destroy(item.surface);
}

bool Atlas::Write(const std::string& _dir) const {
    constexpr int MAX_SHEET_HEIGHT = 2048;
    struct Placed {
        const Item* item;
        int x, y;
    };
    std::vector<std::vector<Placed>> sheets(1);
    std::vector<int> heights(1, 0), widths(1, mSheetWidth);
    int x = 0, y = 0, rowH = 0;
    for (const auto& item : mItems) {
        const int w = cairo_image_surface_get_width(item.surface),
                  h = cairo_image_surface_get_height(item.surface);
        if (item.newSheetWidth > 0) {
            if (!sheets.back().empty()) {
                sheets.emplace_back();
                heights.push_back(0);
                widths.push_back(0);
                x = y = rowH = 0;
            }
            widths.back() = item.newSheetWidth;
        }
        if (x + w + GAP > widths.back()) {
            x = 0;
            y += rowH;
            rowH = 0;
        }
        if (y + h + GAP > MAX_SHEET_HEIGHT) {
            sheets.emplace_back();
            heights.push_back(0);
            widths.push_back(widths.back());
            x = y = rowH = 0;
        }
        sheets.back().push_back({&item, x + GAP / 2, y + GAP / 2});
        x += w + GAP;
        rowH = std::max(rowH, h + GAP);
        heights.back() = std::max(heights.back(), y + rowH);
    }
    nlohmann::ordered_json index = {{"pixels_per_unit", 1}, {"sheets", nlohmann::ordered_json::array()}};
    bool ok = true;
    for (size_t s = 0; s < sheets.size(); ++s) {
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widths[s], heights[s]);
        cairo_t* cr = cairo_create(sheet);
        nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
        for (const auto& p : sheets[s]) {
            cairo_set_source_surface(cr, p.item->surface, p.x, p.y);
            cairo_paint(cr);
            nlohmann::ordered_json entry = {{"name", p.item->name},
                                            {"x", p.x},
                                            {"y", p.y},
                                            {"w", cairo_image_surface_get_width(p.item->surface)},
                                            {"h", cairo_image_surface_get_height(p.item->surface)}};
            if (!p.item->border.empty()) entry["border"] = p.item->border;
            sprites.push_back(entry);
        }
        cairo_destroy(cr);
        const std::string file = mName + "_" + std::to_string(s) + ".png";
        cairo_surface_flush(sheet);
        ok = cairo_surface_write_to_png(sheet, (_dir + "/" + file).c_str()) == CAIRO_STATUS_SUCCESS && ok;
        cairo_surface_destroy(sheet);
        index["sheets"].push_back({{"file", file}, {"sprites", sprites}});
    }
    std::ofstream out(_dir + "/" + mName + ".json", std::ios::binary);
    out << index.dump(1) << "\n";
    return ok && out.good();
}

}  // namespace townart
