// The game's four scenes by name.
#include "screens/Scenes.h"

#include "screens/AppStart.h"
#include "screens/Logo.h"
#include "screens/Menu.h"
#include "screens/MenuBg.h"
#include "table/Game.h"

namespace scenes {

namespace {
// The town's pictures, read during the logo and held until the town is built.
std::vector<std::shared_ptr<const void>> gTownArt;
}  // namespace

void Register(engine::SceneManager& _scenes) {
    _scenes.Register(START, [](engine::Node& _root) { _root.AddChild<AppStart>(); });
    _scenes.Register(LOGO, [](engine::Node& _root) { _root.AddChild<Logo>(); });
    _scenes.Register(
        MENU,
        [](engine::Node& _root) {
            _root.AddChild<Menu>();
            gTownArt.clear();
        },
        [] { gTownArt = MenuBg::PreloadArt(); });
    _scenes.Register(GAME, [](engine::Node& _root) { _root.AddChild<Game>(); });
}

}  // namespace scenes
