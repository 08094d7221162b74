// The logo scene's object.
#include "screens/Logo.h"

#include "data/FontMgr.h"
#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Widgets.h"
#include "save/User.h"
#include "sound/SndMgr.h"
#include "ui/PopupOK.h"

namespace {

constexpr engine::Color BACKGROUND = engine::Color::Rgb(0x14432E);
constexpr engine::Color FELT_GLOW = engine::Color::Rgb(0x1F6B47);
constexpr engine::Color CARD_FACE = engine::Color::Rgb(0xFBF7EE);
constexpr engine::Color CARD_EDGE = engine::Color::Rgb(0xD9CFB8);
constexpr engine::Color SUIT_RED = engine::Color::Rgb(0xC8323C);
constexpr engine::Color SUIT_BLACK = engine::Color::Rgb(0x23262B);
constexpr engine::Color TITLE = engine::Color::Rgb(0xFFE7A3);

}  // namespace

void Logo::OnInit() {
    // Reading the language is the profile's first use: its record loads here.
    const SystemLanguage language = User::Language();
    Localize::ClearBook();
    Localize::GetBooks(language);
    FontMgr::SetFont(language);
    SndMgr::Instance()->SetBgmVolume(User::IsSound() ? 1.0f : 0.0f);
    SndMgr::Instance()->SetEffVolume(User::IsEffect() ? 1.0f : 0.0f);
    Build();
}

void Logo::Build() {
    auto* canvas = AddChild<engine::Canvas>("Canvas", 0);
    auto* bg = canvas->AddChild<engine::SpriteNode>("Background");
    bg->SetColor(BACKGROUND);
    bg->SetAnchors({0, 0}, {1, 1});
    auto* glow = canvas->AddChild<engine::SpriteNode>("Glow", engine::SpriteStore::Circle(128));
    glow->SetColor(FELT_GLOW.WithAlpha(0.55f));
    glow->SetSize(900, 900);
    glow->SetPosition(0, 120);

    // A fan of three cards: the emblem of the game.
    auto* fan = canvas->AddChild<engine::Node>("Emblem");
    fan->SetPosition(0, 180);
    const float angles[3] = {14.f, 0.f, -14.f};
    const char* pips[3] = {"\xE2\x99\xA0", "\xE2\x99\xA5", "\xE2\x99\xA3"};  // spade, heart, club
    const engine::Color colors[3] = {SUIT_BLACK, SUIT_RED, SUIT_BLACK};
    for (int i = 0; i < 3; ++i) {
        auto* pivot = fan->AddChild<engine::Node>("Card" + std::to_string(i));
        pivot->SetRotation(angles[i]);
        auto* edge = pivot->AddChild<engine::SpriteNode>("Edge", engine::SpriteStore::RoundedRect(24));
        edge->SetColor(CARD_EDGE);
        edge->SetSize(196, 276);
        edge->SetPosition((i - 1) * 70.f, 0);
        auto* face = edge->AddChild<engine::SpriteNode>("Face", engine::SpriteStore::RoundedRect(22));
        face->SetColor(CARD_FACE);
        face->SetSize(186, 266);
        auto* pip = face->AddChild<engine::TextNode>("Pip", pips[i]);
        pip->SetFace({"Font/DejaVuSans.ttf", 0});
        pip->SetFontSize(64);
        pip->SetColor(colors[i]);
        pip->SetSize(70, 80);
        pip->SetPosition(-52, 80);
    }
    auto* title = canvas->AddChild<engine::TextNode>("Title", Localize::Get(TextId::GAME_TITLE));
    title->SetFontSize(92);
    title->SetColor(TITLE);
    title->SetOutline(3, engine::Color::Rgb(0x0B2A1C));
    title->SetSize(680, 140);
    title->SetPosition(0, -120);
    auto* line = canvas->AddChild<engine::SpriteNode>("Rule");
    line->SetColor(TITLE.WithAlpha(0.6f));
    line->SetSize(260, 4);
    line->SetPosition(0, -200);
    auto* subtitle = canvas->AddChild<engine::TextNode>("Subtitle", Localize::Get(TextId::GAME_SUBTITLE));
    subtitle->SetFontSize(38);
    subtitle->SetColor(TITLE.WithAlpha(0.9f));
    subtitle->SetSize(600, 60);
    subtitle->SetPosition(0, -320);
    auto* suits =
        canvas->AddChild<engine::TextNode>("Suits", "\xE2\x99\xA0  \xE2\x99\xA5  \xE2\x99\xA6  \xE2\x99\xA3");
    suits->SetFace({"Font/DejaVuSans.ttf", 0});
    suits->SetFontSize(40);
    suits->SetColor(TITLE.WithAlpha(0.8f));
    suits->SetSize(400, 60);
    suits->SetPosition(0, -250);
}

void Logo::OnStart() {
    StartRoutine(ProcessLoadMenu());
}

engine::Routine Logo::ProcessLoadMenu() {
    const double t0 = engine::Clock::Main().RealTimeSinceStartup();
    auto load = engine::Engine::Get().Scenes().LoadSceneAsync("Menu");
    load->allowSceneActivation = false;
    // A saved-data file that could not be opened was kept aside at start: say so once, and let
    // the town wait until the player has read it.
    auto noticeOpen = std::make_shared<bool>(false);
    if (engine::PreferenceStore::Main().TakeRecoveryNotice()) {
        *noticeOpen = true;
        Popup::Make<PopupOK>("PopupOK")->Show(Localize::Get(TextId::SAVE_KEPT_ASIDE),
                                              [noticeOpen] { *noticeOpen = false; });
    }
    while (true) {
        const double shown = engine::Clock::Main().RealTimeSinceStartup() - t0;
        if (load->Progress() >= 0.9f && shown >= MIN_SHOW_SECONDS && !*noticeOpen) {
            load->allowSceneActivation = true;
            // A player who was signed in before is signed in again, silently.
            if (User::IsLogin()) User::Login(true, nullptr);
            co_return;
        }
        co_await engine::NextFrame();
    }
}
