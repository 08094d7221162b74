// The game's four scenes by name.
#include "screens/Scenes.h"

#include "screens/AppStart.h"
#include "screens/Logo.h"
#include "screens/Menu.h"
#include "table/Game.h"

namespace scenes {

void Register(engine::SceneManager& _scenes) {
    _scenes.Register(START, [](engine::Node& _root) { _root.AddChild<AppStart>(); });
    _scenes.Register(LOGO, [](engine::Node& _root) { _root.AddChild<Logo>(); });
    _scenes.Register(MENU, [](engine::Node& _root) { _root.AddChild<Menu>(); });
    _scenes.Register(GAME, [](engine::Node& _root) { _root.AddChild<Game>(); });
}

}  // namespace scenes
