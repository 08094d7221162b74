// The game's four scenes by name.
#include "screens/Scenes.h"

#include "engine/Widgets.h"
#include "screens/AppStart.h"
#include "screens/Loading.h"
#include "screens/Logo.h"
#include "screens/Menu.h"

namespace {

// The card table's screen until the table itself takes the scene over.
class TableScreen final : public WND {
public:
    TableScreen() : WND("Table") {}
    std::string_view TypeName() const override { return "TableScreen"; }
    void ClickBack() override { Loading::LoadScene(scenes::MENU); }

protected:
    void OnInit() override {
        WND::OnInit();
        auto* canvas = AddChild<engine::Canvas>("Canvas", 0);
        auto* felt = canvas->AddChild<engine::SpriteNode>("Felt");
        felt->SetColor(engine::Color::Rgb(0x1D6B45));
        felt->SetAnchors({0, 0}, {1, 1});
        auto* back = canvas->AddChild<engine::Button>("Back", engine::SpriteStore::RoundedRect(20));
        back->SetColor(engine::Color::Rgb(0x0F3B26));
        back->SetSize(120, 80);
        back->SetAnchors({0, 1}, {0, 1}, {20, -100}, {140, -20});
        back->AddOnClick([this] { ClickBack(); });
        auto* arrow = back->AddChild<engine::TextNode>("Label", "\xE2\x86\x90");
        arrow->SetFace({"Font/DejaVuSans.ttf", 0});
        arrow->SetFontSize(48);
        arrow->SetSize(110, 70);
    }
};

}  // namespace

namespace scenes {

void Register(engine::SceneManager& _scenes) {
    _scenes.Register(START, [](engine::Node& _root) { _root.AddChild<AppStart>(); });
    _scenes.Register(LOGO, [](engine::Node& _root) { _root.AddChild<Logo>(); });
    _scenes.Register(MENU, [](engine::Node& _root) { _root.AddChild<Menu>(); });
    _scenes.Register(GAME, [](engine::Node& _root) { _root.AddChild<TableScreen>(); });
}

}  // namespace scenes
