// cardart: draws the card artwork (backs, suit fronts and rank marks of the six card themes) into PNG
// sheets with an index of named sprites, the same bytes on every run: the two-colour deck, and the
// four-colour deck (clubs green, diamonds blue, hearts red, spades black) with large indices.
//
//   cardart --font FILE.ttf --out DIR [--preview FILE.png]
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Backs.h"
#include "Paint.h"

namespace fs = std::filesystem;
using namespace cardart;

namespace {

constexpr int THEME_CNT = 6;
constexpr int SPRITE_W = static_cast<int>(CARD_W * PIXELS_PER_UNIT);
constexpr int SPRITE_H = static_cast<int>(CARD_H * PIXELS_PER_UNIT);
constexpr int GAP = 4;            // transparent pixels between sprites, so filtering never bleeds
constexpr int SHEET_COLUMNS = 8;  // 43 cards' worth in 8 x 6 cells: under 2048 pixels each way

// Corner marks: the rank at the top left, the small suit at the top right, both inside the strip a
// covering card leaves visible; the big suit sits low in the card.
constexpr double RANK_LEFT = 7, RANK_TOP = 7, RANK_HEIGHT = 27, RANK_MAX_W = 34;
constexpr double SMALL_PIP_X = 77, SMALL_PIP_Y = 20, SMALL_PIP_SIZE = 22;
constexpr double BIG_PIP_X = 48, BIG_PIP_Y = 94, BIG_PIP_SIZE = 54;
constexpr double EMBLEM_BASE = 63, EMBLEM_W = 40;
// The four-colour deck's large indices, still inside the strip a covering card leaves visible.
constexpr double LARGE_RANK_LEFT = 6, LARGE_RANK_TOP = 6, LARGE_RANK_HEIGHT = 33, LARGE_RANK_MAX_W = 46;
constexpr double LARGE_PIP_X = 74, LARGE_PIP_Y = 23, LARGE_PIP_SIZE = 32;

// The numeral colours of the card themes: red (237, 43, 43), black and white.
const Rgb NUMERAL_RED = Rgb::Of(0xED2B2B), NUMERAL_BLACK = Rgb::Of(0x000000),
          NUMERAL_WHITE = Rgb::Of(0xFFFFFF);

struct FrontTheme {
    const char* name;
    Rgb faceTop, faceBottom, border;
    Rgb redPip, blackPip;  // match the theme's numeral colours
    Rgb numeralRed, numeralBlack;
    Rgb accent;  // the face's inner line
    // The four-colour deck's clubs and diamonds; hearts and spades keep the red and black pips.
    Rgb greenPip, bluePip;
};

// Light faces take deep greens and blues, the dark ones light tints that read as well on them.
const FrontTheme THEMES[THEME_CNT] = {
    {"classic", Rgb::Of(0xFFFFFF), Rgb::Of(0xF4F4EF), Rgb::Of(0xB9BBC4), Rgb::Of(0xE32B2B), Rgb::Of(0x17171B),
     NUMERAL_RED, NUMERAL_BLACK, Rgb::Of(0xE4E6EC), Rgb::Of(0x1E8C3A), Rgb::Of(0x1F5FCF)},
    {"midnight", Rgb::Of(0x2E3560), Rgb::Of(0x1B1F3D), Rgb::Of(0x8C86C8), Rgb::Of(0xFFB3BE),
     Rgb::Of(0xF2F4FF), NUMERAL_WHITE, NUMERAL_WHITE, Rgb::Of(0x4A5390), Rgb::Of(0x9FE6A0),
     Rgb::Of(0x9CC9FF)},
    {"garden", Rgb::Of(0xFBFDF3), Rgb::Of(0xE9F3DD), Rgb::Of(0x9DBF8C), Rgb::Of(0xE02F3A), Rgb::Of(0x1A2A1E),
     NUMERAL_RED, NUMERAL_BLACK, Rgb::Of(0xCFE3BF), Rgb::Of(0x178A33), Rgb::Of(0x1D5BC4)},
    {"ember", Rgb::Of(0x35353B), Rgb::Of(0x1E1E22), Rgb::Of(0xC74040), Rgb::Of(0xF0393A), Rgb::Of(0xF4F4F4),
     NUMERAL_RED, NUMERAL_WHITE, Rgb::Of(0x4C4C54), Rgb::Of(0x5FD36E), Rgb::Of(0x62A8FF)},
    {"royal", Rgb::Of(0xFFFBEF), Rgb::Of(0xF4E8CC), Rgb::Of(0xC09A4A), Rgb::Of(0xD62B3A), Rgb::Of(0x231B14),
     NUMERAL_RED, NUMERAL_BLACK, Rgb::Of(0xDCC28A), Rgb::Of(0x1C7E36), Rgb::Of(0x2155B8)},
    {"ocean", Rgb::Of(0xF6FBFF), Rgb::Of(0xE0EEF8), Rgb::Of(0x86BBD4), Rgb::Of(0xE5353F), Rgb::Of(0x102430),
     NUMERAL_RED, NUMERAL_BLACK, Rgb::Of(0xC5E0EE), Rgb::Of(0x1A8A3F), Rgb::Of(0x1B5FD6)},
};

// The two decks: which pip colours, and how large the corner marks.
struct Deck {
    const char* sheet;  // the table's sheet, "<sheet>.png" and "<sheet>.json"
    bool fourColour;
    double rankLeft, rankTop, rankHeight, rankMaxW;
    double pipX, pipY, pipSize;
};
const Deck TWO_COLOUR{"cards",    false,       RANK_LEFT,   RANK_TOP,      RANK_HEIGHT,
                      RANK_MAX_W, SMALL_PIP_X, SMALL_PIP_Y, SMALL_PIP_SIZE};
const Deck FOUR_COLOUR{"cards_four",     true,        LARGE_RANK_LEFT, LARGE_RANK_TOP, LARGE_RANK_HEIGHT,
                       LARGE_RANK_MAX_W, LARGE_PIP_X, LARGE_PIP_Y,     LARGE_PIP_SIZE};

const char* const SUIT_NAMES[] = {"", "spade", "diamond", "heart", "club"};
const char* const RANK_LABELS[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

bool IsRedSuit(int _suit) {
    return _suit == 2 || _suit == 3;
}

// A suit shape with a soft top-to-bottom shade.
void FillPip(cairo_t* _cr, int _suit, double _x, double _y, double _size, const Rgb& _color) {
    const Rgb top = _color.Mix(Rgb::Of(0xFFFFFF), 0.12), bottom = _color.Mix(Rgb::Of(0x000000), 0.12);
    VerticalGradient(_cr, top, bottom, _y - _size / 2, _y + _size / 2);
    SuitPath(_cr, _suit, _x, _y, _size);
    cairo_fill(_cr);
}

const Rgb& PipColour(const FrontTheme& _theme, const Deck& _deck, int _suit) {
    if (_deck.fourColour && _suit == 4) return _theme.greenPip;
    if (_deck.fourColour && _suit == 2) return _theme.bluePip;
    return IsRedSuit(_suit) ? _theme.redPip : _theme.blackPip;
}

void DrawFront(cairo_t* _cr, const FrontTheme& _theme, const Deck& _deck, int _suit) {
    CardShadow(_cr);
    CardBodyPath(_cr);
    VerticalGradient(_cr, _theme.faceTop, _theme.faceBottom, BODY_Y, BODY_Y + BODY_H);
    cairo_fill(_cr);
    RoundedRect(_cr, BODY_X + 3, BODY_Y + 3, BODY_W - 6, BODY_H - 6, CORNER_RADIUS - 2);
    SetColor(_cr, _theme.accent);
    cairo_set_line_width(_cr, 0.8);
    cairo_stroke(_cr);
    CardBodyPath(_cr);
    SetColor(_cr, _theme.border);
    cairo_set_line_width(_cr, 1.0);
    cairo_stroke(_cr);

    const Rgb& pip = PipColour(_theme, _deck, _suit);
    FillPip(_cr, _suit, _deck.pipX, _deck.pipY, _deck.pipSize, pip);
    FillPip(_cr, _suit, BIG_PIP_X, BIG_PIP_Y, BIG_PIP_SIZE, pip);
}

class RankFont {
public:
    explicit RankFont(const std::string& _file) {
        if (FT_Init_FreeType(&mLibrary) != 0 || FT_New_Face(mLibrary, _file.c_str(), 0, &mFace) != 0) {
            std::fprintf(stderr, "cardart: cannot open the font %s\n", _file.c_str());
            std::exit(1);
        }
        mCairoFace = cairo_ft_font_face_create_for_ft_face(mFace, 0);
    }
    ~RankFont() {
        cairo_font_face_destroy(mCairoFace);
        FT_Done_Face(mFace);
        FT_Done_FreeType(mLibrary);
    }
    cairo_font_face_t* Face() const { return mCairoFace; }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    cairo_font_face_t* mCairoFace = nullptr;
};

// The rank at the top left in white: the table tints it with the theme's numeral colour. Face cards
// also carry their emblem above the big suit.
void DrawRank(cairo_t* _cr, const RankFont& _font, const Deck& _deck, int _number) {
    SetColor(_cr, NUMERAL_WHITE);
    cairo_set_font_face(_cr, _font.Face());
    cairo_set_font_size(_cr, 100);
    cairo_text_extents_t digit;
    cairo_text_extents(_cr, "8", &digit);
    const double scale = _deck.rankHeight / digit.height;

    const std::string label = RANK_LABELS[_number];
    // Each glyph is set on its own so "10" can sit closer than the font spaces it.
    const double tracking = label.size() > 1 ? -2.0 : 0.0;
    double width = 0;
    std::vector<double> offsets;
    for (size_t i = 0; i < label.size(); ++i) {
        cairo_text_extents_t glyph;
        cairo_text_extents(_cr, label.substr(i, 1).c_str(), &glyph);
        offsets.push_back(width - glyph.x_bearing);
        width += glyph.width + (i + 1 < label.size() ? tracking : 0);
    }
    const double squeeze = std::min(1.0, _deck.rankMaxW / (width * scale));
    cairo_save(_cr);
    cairo_translate(_cr, _deck.rankLeft, _deck.rankTop + _deck.rankHeight);
    cairo_scale(_cr, scale * squeeze, scale);
    for (size_t i = 0; i < label.size(); ++i) {
        cairo_move_to(_cr, offsets[i], 0);
        cairo_text_path(_cr, label.substr(i, 1).c_str());
    }
    cairo_restore(_cr);
    cairo_fill(_cr);

    if (_number >= 11) {
        SetColor(_cr, NUMERAL_WHITE);
        EmblemPath(_cr, _number, BIG_PIP_X, EMBLEM_BASE, EMBLEM_W);
    }
}

cairo_surface_t* NewSheet(int _count) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _count * (SPRITE_W + GAP), SPRITE_H + GAP);
}

// Runs _draw in card units for sprite _index of the sheet and returns its index entry.
template <typename Draw>
nlohmann::ordered_json DrawSprite(cairo_surface_t* _sheet, int _index, const std::string& _name,
                                  Draw&& _draw) {
    const int x = GAP / 2 + _index * (SPRITE_W + GAP), y = GAP / 2;
    cairo_t* cr = cairo_create(_sheet);
    cairo_rectangle(cr, x, y, SPRITE_W, SPRITE_H);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, PIXELS_PER_UNIT, PIXELS_PER_UNIT);
    _draw(cr);
    cairo_destroy(cr);
    return {{"name", _name}, {"x", x}, {"y", y}, {"w", SPRITE_W}, {"h", SPRITE_H}};
}

bool WritePng(cairo_surface_t* _surface, const fs::path& _file) {
    cairo_surface_flush(_surface);
    if (cairo_surface_write_to_png(_surface, _file.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cardart: cannot write %s\n", _file.c_str());
        return false;
    }
    return true;
}

bool WriteText(const fs::path& _file, const std::string& _text) {
    FILE* out = std::fopen(_file.c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = std::fwrite(_text.data(), 1, _text.size(), out) == _text.size();
    return std::fclose(out) == 0 && ok;
}

// A sample of every theme on a felt table, for a person to look at.
bool WritePreview(const fs::path& _file, const std::vector<cairo_surface_t*>& _fronts,
                  cairo_surface_t* _ranks) {
    const struct { int suit, number; } samples[] = {{1, 1}, {3, 10}, {2, 7}, {4, 11}, {3, 12}, {1, 13}};
    const int columns = 7, pad = 16;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pad + columns * (SPRITE_W + pad),
                                                      pad + THEME_CNT * (SPRITE_H + pad));
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.09, 0.36, 0.22);
    cairo_paint(cr);
    for (int t = 0; t < THEME_CNT; ++t) {
        const double y = pad + t * (SPRITE_H + pad);
        const auto place = [&](cairo_surface_t* _sheet, int _index, int _slot) {
            cairo_set_source_surface(cr, _sheet,
                                     pad + _slot * (SPRITE_W + pad) - GAP / 2 - _index * (SPRITE_W + GAP),
                                     y - GAP / 2);
            cairo_rectangle(cr, pad + _slot * (SPRITE_W + pad), y, SPRITE_W, SPRITE_H);
            cairo_fill(cr);
        };
        place(_fronts[t], 0, 0);
        for (int s = 0; s < 6; ++s) {
            place(_fronts[t], samples[s].suit, s + 1);
            // Both decks keep the theme's numeral colours, by the colour rule of the suits.
            const Rgb tint = IsRedSuit(samples[s].suit) ? THEMES[t].numeralRed : THEMES[t].numeralBlack;
            // Tinting as the table does: the white mark times the numeral colour.
            cairo_push_group(cr);
            place(_ranks, samples[s].number - 1, s + 1);
            cairo_pattern_t* mark = cairo_pop_group(cr);
            SetColor(cr, tint);
            cairo_mask(cr, mark);
            cairo_pattern_destroy(mark);
        }
    }
    cairo_destroy(cr);
    const bool ok = WritePng(out, _file);
    cairo_surface_destroy(out);
    return ok;
}

// One deck's artwork: per theme its back and its four fronts, then its rank marks.
struct DeckArt {
    std::vector<cairo_surface_t*> fronts;
    cairo_surface_t* ranks = nullptr;
    std::vector<std::pair<cairo_surface_t*, nlohmann::ordered_json>> cardSprites;
    nlohmann::ordered_json rankSprites = nlohmann::ordered_json::array();

    DeckArt(const Deck& _deck, const RankFont& _font) {
        for (int t = 1; t <= THEME_CNT; ++t) {
            cairo_surface_t* sheet = NewSheet(5);
            std::vector<nlohmann::ordered_json> sprites;
            sprites.push_back(
                DrawSprite(sheet, 0, "back_" + std::to_string(t), [&](cairo_t* _cr) { DrawBack(_cr, t); }));
            for (int suit = 1; suit <= 4; ++suit) {
                sprites.push_back(
                    DrawSprite(sheet, suit, "front_" + std::to_string(t) + "_" + SUIT_NAMES[suit],
                               [&](cairo_t* _cr) { DrawFront(_cr, THEMES[t - 1], _deck, suit); }));
            }
            for (const auto& sprite : sprites) cardSprites.emplace_back(sheet, sprite);
            fronts.push_back(sheet);
        }
        ranks = NewSheet(13);
        for (int number = 1; number <= 13; ++number) {
            rankSprites.push_back(DrawSprite(ranks, number - 1, "num_" + std::to_string(number),
                                             [&](cairo_t* _cr) { DrawRank(_cr, _font, _deck, number); }));
        }
    }
    ~DeckArt() {
        for (auto* sheet : fronts) cairo_surface_destroy(sheet);
        cairo_surface_destroy(ranks);
    }
    DeckArt(const DeckArt&) = delete;
    DeckArt& operator=(const DeckArt&) = delete;
};

// The table draws from one sheet: every theme's back and fronts, then the rank marks, so that all 52
// cards go to the screen in one batch whatever their faces.
bool WriteTableSheet(const fs::path& _out, const Deck& _deck, const DeckArt& _art) {
    const int cells = static_cast<int>(_art.cardSprites.size() + _art.rankSprites.size());
    const int rows = (cells + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
    cairo_surface_t* table = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SHEET_COLUMNS * (SPRITE_W + GAP),
                                                        rows * (SPRITE_H + GAP));
    cairo_t* cr = cairo_create(table);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    const auto copy = [&](cairo_surface_t* _from, const nlohmann::ordered_json& _sprite, int _cell) {
        const int x = GAP / 2 + (_cell % SHEET_COLUMNS) * (SPRITE_W + GAP);
        const int y = GAP / 2 + (_cell / SHEET_COLUMNS) * (SPRITE_H + GAP);
        cairo_set_source_surface(cr, _from, x - _sprite["x"].get<int>(), y - _sprite["y"].get<int>());
        cairo_rectangle(cr, x, y, SPRITE_W, SPRITE_H);
        cairo_fill(cr);
        sprites.push_back({{"name", _sprite["name"]}, {"x", x}, {"y", y}, {"w", SPRITE_W}, {"h", SPRITE_H}});
    };
    int cell = 0;
    for (const auto& [sheet, sprite] : _art.cardSprites) copy(sheet, sprite, cell++);
    for (const auto& sprite : _art.rankSprites) copy(_art.ranks, sprite, cell++);
    cairo_destroy(cr);
    const std::string file = std::string(_deck.sheet) + ".png";
    bool ok = WritePng(table, _out / file);
    cairo_surface_destroy(table);
    const nlohmann::ordered_json index = {{"pixels_per_unit", PIXELS_PER_UNIT},
                                          {"sheets", {{{"file", file}, {"sprites", sprites}}}}};
    return WriteText(_out / (std::string(_deck.sheet) + ".json"), index.dump(1) + "\n") && ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string font, preview, previewFour;
    fs::path out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--font")
            font = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--preview")
            preview = argv[i + 1];
        else if (flag == "--preview-four")
            previewFour = argv[i + 1];
    }
    if (font.empty() || out.empty()) {
        std::fprintf(
            stderr,
            "usage: cardart --font FILE.ttf --out DIR [--preview FILE.png] [--preview-four FILE.png]\n");
        return 2;
    }
    fs::create_directories(out);
    const RankFont rankFont(font);

    const DeckArt two(TWO_COLOUR, rankFont);
    bool ok = WriteTableSheet(out, TWO_COLOUR, two);
    // The two-colour rank marks also have a sheet of their own, for pictures outside the table.
    ok = WritePng(two.ranks, out / "ranks.png") && ok;
    const nlohmann::ordered_json rankIndex = {
        {"pixels_per_unit", PIXELS_PER_UNIT},
        {"sheets", {{{"file", "ranks.png"}, {"sprites", two.rankSprites}}}}};
    ok = WriteText(out / "ranks.json", rankIndex.dump(1) + "\n") && ok;
    if (!preview.empty()) ok = WritePreview(preview, two.fronts, two.ranks) && ok;

    const DeckArt four(FOUR_COLOUR, rankFont);
    ok = WriteTableSheet(out, FOUR_COLOUR, four) && ok;
    if (!previewFour.empty()) ok = WritePreview(previewFour, four.fronts, four.ranks) && ok;
    return ok ? 0 : 1;
}
