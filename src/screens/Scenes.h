// The game's four scenes by name: the start scene, "Logo", "Menu" (the town) and "Game" (the table).
#pragma once

#include "engine/Scene.h"

namespace scenes {

inline constexpr const char* START = "Start";
inline constexpr const char* LOGO = "Logo";
inline constexpr const char* MENU = "Menu";
inline constexpr const char* GAME = "Game";

void Register(engine::SceneManager& _scenes);

}  // namespace scenes
