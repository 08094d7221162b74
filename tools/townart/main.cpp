// townart: draws the town at build time: houses, decorations, townsfolk, icons and the day and night
// scenery, as sprite sheets with an atlas index and as whole pictures.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Pictures.h"

namespace fs = std::filesystem;
using namespace townart;

namespace {

// Four neighbouring houses fill a sheet of one row: the town keeps decoded only the sheets of houses
// near the view, so a small sheet is a small share of memory and a short decode while scrolling.
// (Each house keeps the column it had on the big sheets of five rows: a house cut by the screen's
// edge is scaled from the same spot and looks the same to the pixel.)
constexpr int HOUSES_PER_SHEET = 4;

bool Scenery(const fs::path& _out, Emoji& _emoji) {
    bool ok = true;
    for (int night = 0; night <= 1; ++night) {
        const std::string tod = night ? "night" : "day";
        ok = WritePicture((_out / ("sky_" + tod + ".png")).string(), 720, 1600,
                          [&](cairo_t* _cr) { DrawSky(_cr, night, 720, 1600); }) &&
             ok;
        ok = WritePicture((_out / ("skydeco_" + tod + ".png")).string(), 900, 640,
                          [&](cairo_t* _cr) { DrawSkyDeco(_cr, _emoji, night, 900, 640); }) &&
             ok;
        ok = WritePicture((_out / ("hills_" + tod + ".png")).string(), 2200, 520,
                          [&](cairo_t* _cr) { DrawHills(_cr, night, 2200, 520); }) &&
             ok;
        ok = WritePicture((_out / ("trees_" + tod + ".png")).string(), 2200, 300,
                          [&](cairo_t* _cr) { DrawTreeline(_cr, night, 2200, 300); }) &&
             ok;
    }
    ok = WritePicture((_out / "ground.png").string(), 512, 420,
                      [](cairo_t* _cr) { DrawGround(_cr, 512, 420); }) &&
         ok;
    ok = WritePicture((_out / "road.png").string(), 512, 64, [](cairo_t* _cr) { DrawRoad(_cr, 512, 64); }) &&
         ok;
    return ok;
}

bool Objects(const fs::path& _out, Emoji& _emoji) {
    bool ok = _emoji.Ok();
    Atlas atlas("town", 2048);
    const auto big = [](int _units) { return static_cast<int>(_units * OBJECT_SCALE); };
    const auto scaled = [](auto _draw) {
        return [_draw](cairo_t* _cr) {
            cairo_scale(_cr, OBJECT_SCALE, OBJECT_SCALE);
            _draw(_cr);
        };
    };
    // The day and the night houses are sheets of their own: the town decodes only the set it shows.
    for (int night = 0; night <= 1; ++night) {
        const int sheetWidth = HOUSES_PER_SHEET * (big(HOUSE_W) + Atlas::GAP);
        Atlas houses(night ? "houses_night" : "houses_day", sheetWidth);
        for (int i = 0; i < HOUSE_CNT; ++i) {
            if (i > 0 && i % HOUSES_PER_SHEET == 0) houses.NewSheet(sheetWidth);
            houses.Add("house_" + std::to_string(i + 1) + (night ? "_night" : ""), big(HOUSE_W), big(HOUSE_H),
                       scaled([&, i, night](cairo_t* _cr) { DrawHousePicture(_cr, _emoji, i, night == 1); }));
        }
        ok = houses.Write(_out.string()) && ok;
    }
    for (int i = 0; i < DECO_CNT; ++i)
        atlas.Add("deco_" + std::to_string(101 + i), big(DECO_W), big(DECO_H),
                  scaled([&, i](cairo_t* _cr) { DrawDecoPicture(_cr, _emoji, i); }));
    atlas.Add("site_sale", big(SITE_W), big(HOUSE_H),
              scaled([&](cairo_t* _cr) { DrawSiteForSale(_cr, _emoji); }));
    atlas.Add("site_build", big(SITE_W), big(HOUSE_H),
              scaled([&](cairo_t* _cr) { DrawSiteBuilding(_cr, _emoji); }));
    atlas.Add("site_done", big(SITE_W), big(HOUSE_H),
              scaled([&](cairo_t* _cr) { DrawSiteFinished(_cr, _emoji); }));
    // The town screen's round buttons.
    static const char* const ICONS[][2] = {{"shop", "🛒"},       {"theme", "🎨"}, {"mission", "📜"},
                                           {"spin", "🎡"},          {"stats", "📊"}, {"setting", "⚙️"},
                                           {"collect_all", "💰"},   {"more", "🎲"},  {"leaderboard", "🏆"},
                                           {"achievement", "🏅"}};
    for (const auto& icon : ICONS)
        atlas.Add(std::string("icon_") + icon[0], 104, 104,
                  [&](cairo_t* _cr) { DrawIconBadge(_cr, _emoji, icon[1]); });
    atlas.Add("banner", 640, 200, [](cairo_t* _cr) { DrawBanner(_cr, 640, 200); });
    // What other screens show too (the currency bar over the table, the townsfolk who speak at a
    // stage's start, the rewards at its end): a small sheet of its own, which the table decodes
    // without the town's big one. A width of a power of two keeps the sprites' texture coordinates
    // exact, so they are sampled as they were on the big sheet.
    atlas.NewSheet(1024);
    for (int i = 0; i < NPC_CNT; ++i)
        atlas.Add("npc_" + std::to_string(i + 1), big(NPC_W), big(NPC_H),
                  scaled([&, i](cairo_t* _cr) { ok = DrawNpcPicture(_cr, _emoji, i) && ok; }));
    for (int k = 1; k <= 3; ++k) {
        atlas.Add("goods_" + std::to_string(k), 72, 72, [&](cairo_t* _cr) { DrawGoods(_cr, _emoji, k, 72); });
        atlas.Add("chest_" + std::to_string(k), 120, 120, [&](cairo_t* _cr) { DrawChest(_cr, k, 120); });
    }
    atlas.Add("collect", 96, 100, [&](cairo_t* _cr) { DrawCollectBubble(_cr, _emoji); });
    atlas.Add("sparkle", 48, 48, [](cairo_t* _cr) { DrawSparkle(_cr, 48); });
    atlas.Add("rays", 420, 420, [](cairo_t* _cr) { DrawLightRays(_cr, 420); });
    atlas.Add("tail", 28, 22, [](cairo_t* _cr) { DrawBubbleTail(_cr); });
    return atlas.Write(_out.string()) && ok;
}

bool StageButtons(const fs::path& _localize, Emoji& _emoji) {
    bool ok = true;
    // The buttons carry no words, so every language folder holds the same pictures.
    for (const char* folder : {"en", "ko", "ja", "cn", "tw"}) {
        fs::create_directories(_localize / folder);
        for (int look = 0; look < 3; ++look) {
            const std::string file =
                (_localize / folder / ("bt_stage0" + std::to_string(look) + ".png")).string();
            ok =
                WritePicture(file, 140, 140, [&](cairo_t* _cr) { DrawStageButton(_cr, _emoji, look); }) && ok;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string emojiFont;
    fs::path out, localize;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--emoji")
            emojiFont = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--localize-out")
            localize = argv[i + 1];
    }
    if (emojiFont.empty() || out.empty() || localize.empty()) {
        std::fprintf(stderr, "usage: townart --emoji NotoColorEmoji.ttf --out DIR --localize-out DIR\n");
        return 2;
    }
    fs::create_directories(out);
    Emoji emoji(emojiFont);
    if (!emoji.Ok()) {
        std::fprintf(stderr, "townart: cannot open the emoji font %s\n", emojiFont.c_str());
        return 1;
    }
    bool ok = Objects(out, emoji);
    ok = Scenery(out, emoji) && ok;
    ok = StageButtons(localize, emoji) && ok;
    return ok ? 0 : 1;
}
