// locshot --out DIR [--offscreen]: one PNG per language of a popup drawn with that language's
// packaged texts and font ("popup_en.png", "popup_ko.png", ...).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/FontMgr.h"
#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/Widgets.h"

namespace {

// Renders one popup for each entry in Localize::ARR_LANGUAGE and saves each as a PNG in the output
// directory. Main parses the arguments, starts a single engine, then loops: apply the language,
// build the popup, run a frame, take the screenshot, destroy the popup. BuildPopup reads texts
// through Localize and AddText reads the font through FontMgr::Current(), so the language must be
// applied before anything is built. Bad arguments return 2, while a failed screenshot or an
// exception returns 1.
constexpr engine::Color PANEL = engine::Color::Rgb(0xFFF6E5);
constexpr engine::Color INK = engine::Color::Rgb(0x4A3B2A);
constexpr engine::Color BUTTON_YES = engine::Color::Rgb(0x5BAA4A);
constexpr engine::Color BUTTON_NO = engine::Color::Rgb(0xC8634E);
constexpr float PANEL_WIDTH = 640;
constexpr float PANEL_HEIGHT = 1160;
constexpr float ROW_HEIGHT = 64;

engine::TextNode* AddText(engine::Node& _parent, const std::string& _text, float _size, engine::Vec2 _pos,
                          engine::Vec2 _box, engine::TextAlign _align, bool _bold) {
    auto* text = _parent.AddChild<engine::TextNode>("Text", _text);
    text->SetPosition(_pos);
    text->SetSize(_box);
    text->SetFontSize(_size);
    text->SetColor(INK);
    text->SetAlign(_align);
    text->SetWrap(true);
    // Spacing and the bold face are read from the current font at the time of the call, so nodes
    // must be rebuilt after a language change.
    text->SetLineSpacing(FontMgr::Current().line_spacing);
    if (_bold) text->SetFace(FontMgr::Current().bold);
    return text;
}

void AddButton(engine::Node& _parent, int32_t _id, engine::Color _color, float _x, float _y) {
    auto* button = _parent.AddChild<engine::Button>("Button", engine::SpriteStore::RoundedRect(24));
    button->SetColor(_color);
    button->SetPosition(_x, _y);
    button->SetSize(250, 84);
    // The label is a child of the button, so its position is relative to the button and it moves
    // along with it.
    auto* label =
        AddText(*button, Localize::Get(_id), 34, {0, 0}, {240, 80}, engine::TextAlign::Center, true);
    // This has to follow AddText, which has already set the label to INK.
    label->SetColor(engine::Color::White());
}

// The settings popup with the rules book's stock page and the cloud-load question under it.
void BuildPopup(engine::Node& _root) {
    auto* canvas = _root.AddChild<engine::Canvas>("Popup", 10);
    auto* dim = canvas->AddChild<engine::SpriteNode>("Dim", engine::SpriteStore::White());
    dim->SetSize(2000, 3000);
    dim->SetColor(engine::Color::Black().WithAlpha(0.55f));
    auto* panel = canvas->AddChild<engine::SpriteNode>("Panel", engine::SpriteStore::RoundedRect(32));
    panel->SetSize(PANEL_WIDTH, PANEL_HEIGHT);
    panel->SetColor(PANEL);

    // A running cursor that starts at 1160 / 2 - 70 = 510 and falls as blocks are added, so
    // changing one step shifts everything placed after it.
    float y = PANEL_HEIGHT / 2 - 70;
    AddText(*panel, Localize::Get(TextId::SETTINGS), 52, {0, y}, {PANEL_WIDTH - 60, 80},
            engine::TextAlign::Center, true);
    y -= 100;
    // Built on each call because the values are texts in the current language. The first member
    // stays an id and is looked up in the loop below.
    const std::vector<std::pair<int32_t, std::string>> rows = {
        {TextId::SOUND, Localize::Get(TextId::ON)},
        {TextId::LANGUAGE, Localize::Get(TextId::LANGUAGE_NAME)},
        {TextId::DRAW_MODE, Localize::Get(TextId::DRAW_THREE)},
        {TextId::CLOUD_SAVE, Localize::Get(TextId::SAVE) + " / " + Localize::Get(TextId::LOAD)},
        {TextId::ACCOUNT, Localize::Get(TextId::SIGN_IN)},
        {TextId::LAST_SAVE, "2026.12.23 18:05"},
    };
    // The six rows land at y = 410, 346, 282, 218, 154 and 90, leaving the cursor at 26.
    for (const auto& [label, value] : rows) {
        AddText(*panel, Localize::Get(label), 32, {-140, y}, {300, ROW_HEIGHT}, engine::TextAlign::Left,
                false);
        AddText(*panel, value, 32, {150, y}, {280, ROW_HEIGHT}, engine::TextAlign::Right, true);
        y -= ROW_HEIGHT;
    }
    y -= 120;
    // Adding 2 to the first page's id picks the third page, which relies on the page ids being
    // consecutive. The cursor is at 26 - 120 = -94 here.
    AddText(*panel, Localize::Get(TextId::RULES_PAGE_FIRST + 2), 28, {0, y}, {PANEL_WIDTH - 60, 230},
            engine::TextAlign::Left, false);
    y -= 220;
    AddText(*panel, Localize::Get(TextId::CLOUD_LOAD_QUESTION), 30, {0, y}, {PANEL_WIDTH - 60, 120},
            engine::TextAlign::Center, false);
    y -= 130;
    AddButton(*panel, TextId::YES, BUTTON_YES, -140, y);
    AddButton(*panel, TextId::NO, BUTTON_NO, 140, y);
    // Placed from the panel's height, at -580 + 30 = -550, and not from the cursor, so added rows
    // don't move it.
    AddText(*panel, Localize::Format(TextId::VERSION_LINUX, CARDHAVEN_VERSION), 24,
            {0, -PANEL_HEIGHT / 2 + 30}, {PANEL_WIDTH - 60, 40}, engine::TextAlign::Center, false);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    engine::EngineOptions options;
    options.sound = false;
    options.clock = engine::Clock::Mode::Fixed;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --out with no value fails this test and falls through to the usage message.
        // Otherwise the next argument is taken as the directory, whatever it looks like.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--offscreen") {
            options.video = engine::EngineOptions::Video::Offscreen;
        } else {
            std::fprintf(stderr, "usage: locshot --out DIR [--offscreen]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: locshot --out DIR [--offscreen]\n");
        return 2;
    }
    try {
        // Creates missing parents too and accepts an existing directory. A failure throws and is
        // reported by the handler below.
        std::filesystem::create_directories(out);
        engine::Engine engine(options);
        engine::Settings::Reload();
        for (const auto lang : Localize::ARR_LANGUAGE) {
            Localize::ApplyLanguage(lang);
            BuildPopup(engine.Root());
            engine.Frame();
            std::string error;
            const auto file = out / ("popup_" + std::string(Localize::CodeOf(lang)) + ".png");
            if (!engine.Screenshot(file, error)) {
                // The first failure ends the run, and images already written for earlier languages
                // stay on disk.
                std::fprintf(stderr, "locshot: %s\n", error.c_str());
                return 1;
            }
            std::printf("%s\n", file.c_str());
            // Finds the canvas by the name BuildPopup gave it, so the two strings must match.
            // Without this step the popups would pile up under the root.
            engine.Root().FindChild("Popup")->Destroy();
            engine.Frame();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "locshot: %s\n", error.what());
        return 1;
    }
    return 0;
}
