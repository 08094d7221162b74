// The town screen.
#include "screens/Menu.h"

#include "engine/Platform.h"
#include "engine/Widgets.h"
#include "data/Localize.h"
#include "data/TextId.h"
#include "screens/Loading.h"

void Menu::OnInit() {
    WND::OnInit();
    Instance = this;
    auto* canvas = AddChild<engine::Canvas>("Canvas", 0);
    auto* sky = canvas->AddChild<engine::SpriteNode>("Sky");
    sky->SetColor(engine::Color::Rgb(0x8FCBEA));
    sky->SetAnchors({0, 0}, {1, 1});
    auto* ground = canvas->AddChild<engine::SpriteNode>("Ground");
    ground->SetColor(engine::Color::Rgb(0x7DBE5A));
    ground->SetAnchors({0, 0}, {1, 0.35f});
    auto* start = canvas->AddChild<engine::Button>("Start", engine::SpriteStore::RoundedRect(28));
    start->SetColor(engine::Color::Rgb(0xF2A93B));
    start->SetSize(360, 120);
    start->SetPosition(0, -420);
    auto* label = start->AddChild<engine::TextNode>("Label", Localize::Get(TextId::PLAY));
    label->SetFontSize(54);
    label->SetColor(engine::Color::Rgb(0x4A2A08));
    label->SetSize(340, 100);
    start->AddOnClick([this] { GameStart(); });
}

void Menu::OnFree() {
    if (Instance == this) Instance = nullptr;
    WND::OnFree();
}

void Menu::GameStart() { Loading::LoadScene("Game"); }

void Menu::ClickBack() { engine::Platform::Quit(); }
