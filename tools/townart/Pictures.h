// The pictures of the town, by kind: houses and sites, decorations, townsfolk, icons and scenery.
#pragma once

#include "Art.h"

namespace townart {

inline constexpr int HOUSE_CNT = 32;
inline constexpr int DECO_CNT = 32;
inline constexpr int NPC_CNT = 40;
// A house picture; the walls stand on a line 20 units above its bottom edge. Sites are as big.
inline constexpr int HOUSE_W = 280, HOUSE_H = 320;
inline constexpr int SITE_W = HOUSE_W;
inline constexpr int DECO_W = 160, DECO_H = 200;
inline constexpr int NPC_W = 96, NPC_H = 104;
// The town's objects are drawn in the units above and stored this much larger.
inline constexpr double OBJECT_SCALE = 1.25;

// By night the house takes the moonlight and its windows glow.
void DrawHousePicture(cairo_t* _cr, Emoji& _emoji, int _index, bool _night);
void DrawSiteForSale(cairo_t* _cr, Emoji& _emoji);
void DrawSiteBuilding(cairo_t* _cr, Emoji& _emoji);
void DrawSiteFinished(cairo_t* _cr, Emoji& _emoji);

void DrawDecoPicture(cairo_t* _cr, Emoji& _emoji, int _index);
// False when the font lacks one of the townsfolk's pictures.
bool DrawNpcPicture(cairo_t* _cr, Emoji& _emoji, int _index);

// Icons: goods by kind (1 gold, 2 ruby, 3 ticket), chests by slot (1..3), and the town's signs.
void DrawGoods(cairo_t* _cr, Emoji& _emoji, int _kind, double _size);
void DrawChest(cairo_t* _cr, int _slot, double _size);
void DrawCollectBubble(cairo_t* _cr, Emoji& _emoji);
// A round wooden badge with an emoji: the town screen's buttons.
void DrawIconBadge(cairo_t* _cr, Emoji& _emoji, const char* _emojiText);
void DrawStageButton(cairo_t* _cr, Emoji& _emoji, int _look);
void DrawSparkle(cairo_t* _cr, double _size);
void DrawLightRays(cairo_t* _cr, double _size);
void DrawBubbleTail(cairo_t* _cr);
void DrawBanner(cairo_t* _cr, double _w, double _h);

// Scenery for day (_night false) or night.
void DrawSky(cairo_t* _cr, bool _night, double _w, double _h);
void DrawSkyDeco(cairo_t* _cr, Emoji& _emoji, bool _night, double _w, double _h);
void DrawHills(cairo_t* _cr, bool _night, double _w, double _h);
void DrawTreeline(cairo_t* _cr, bool _night, double _w, double _h);
// Grass drawn light and grey, for the game to tint by the time of day; tiles side by side.
void DrawGround(cairo_t* _cr, double _w, double _h);
void DrawRoad(cairo_t* _cr, double _w, double _h);

}  // namespace townart
