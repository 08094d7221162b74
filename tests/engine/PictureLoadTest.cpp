// Loading pictures: PNGs decode to the pixels SDL_image gives, a sheet decoded straight into a
// texture draws as one made from its decoded picture, and an atlas decodes a sheet only when a
// sprite of it is drawn and lets it go when nothing shows it.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Png.h"
#include "engine/ResourceStore.h"
#include "engine/SdlRenderer.h"
#include "engine/Widgets.h"
#include "harness/TempDir.h"
#include "harness/TestApp.h"

using testing_support::TempDir;
using testing_support::TestApp;

namespace {

// The pictures as the game read them before it decoded PNGs itself.
std::optional<engine::Image> LoadThroughSdlImage(const std::string& _file) {
    SDL_Surface* loaded = IMG_Load(_file.c_str());
    if (loaded == nullptr) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return std::nullopt;
    engine::Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.pixels[static_cast<size_t>(y) * rgba->w],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

std::vector<std::filesystem::path> PackagedPictures() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CARDHAVEN_ASSET_DIR)) {
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    return files;
}

uint32_t SwapRedBlue(uint32_t _p) {
    return (_p & 0xFF00FF00u) | ((_p >> 16) & 0xFFu) | ((_p & 0xFFu) << 16);
}

}  // namespace

TEST(PictureLoad, EveryPackagedPictureDecodesToThePixelsSdlImageGives) {
    const auto files = PackagedPictures();
    ASSERT_GT(files.size(), 10u);
    for (const auto& file : files) {
        const auto expected = LoadThroughSdlImage(file.string());
        const auto loaded = engine::Image::LoadPng(file.string());
        ASSERT_TRUE(expected && loaded) << file;
        ASSERT_EQ(loaded->width, expected->width) << file;
        ASSERT_EQ(loaded->height, expected->height) << file;
        EXPECT_TRUE(loaded->pixels == expected->pixels) << file;

        // Blue first, into rows wider than the picture, as a texture's rows may be.
        engine::PngReader png;
        ASSERT_TRUE(png.Open(file.string()));
        const int pitch = png.Width() * 4 + 12;
        std::vector<uint8_t> rows(static_cast<size_t>(pitch) * png.Height());
        ASSERT_TRUE(png.ReadInto(rows.data(), pitch, engine::PngReader::Order::BGRA));
        size_t differing = 0;
        for (int y = 0; y < png.Height(); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(rows.data() + static_cast<size_t>(y) * pitch);
            for (int x = 0; x < png.Width(); ++x) differing += SwapRedBlue(row[x]) != expected->At(x, y);
        }
        EXPECT_EQ(differing, 0u) << file;
    }
}

TEST(PictureLoad, WhatIsNoPngIsNotRead) {
    TempDir dir;
    const auto file = dir / "broken.png";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("\x89PNG\r\n\x1a\nnot really", out);
    std::fclose(out);
    EXPECT_FALSE(engine::Image::LoadPng(file.string()));
    EXPECT_FALSE(engine::Image::LoadPng((dir / "missing.png").string()));
    engine::PngReader png;
    EXPECT_FALSE(png.Open(file.string()));
    EXPECT_EQ(png.Width(), 0);
    std::vector<uint8_t> rows(64);
    EXPECT_FALSE(png.ReadInto(rows.data(), 16, engine::PngReader::Order::RGBA));
}

// The software renderer decodes a sheet into the texture's own memory, red first on an offscreen
// surface, blue first in a window (whose pixels are blue first). It must draw as the texture made
// from the decoded picture does, and know as well which pictures are opaque or of one colour
// (drawn without blending, or as fills).
static void ExpectDecodedInPlaceDrawsAsMadeFromPixels(engine::Engine& _engine) {
    auto* renderer = dynamic_cast<engine::SdlRenderer*>(&_engine.GetRenderer());
    ASSERT_NE(renderer, nullptr);
    _engine.SetClearColor(engine::Color::Rgb(0x336699));
    TempDir dir;
    const auto write = [&](const std::string& _name, int _w, int _h, auto _pixel) {
        engine::Image image;
        image.width = _w;
        image.height = _h;
        for (int y = 0; y < _h; ++y) {
            for (int x = 0; x < _w; ++x) image.pixels.push_back(_pixel(x, y));
        }
        EXPECT_TRUE(image.SavePng((dir / _name).string()));
        return (dir / _name).string();
    };
    const std::vector<std::string> files = {
        std::string(CARDHAVEN_ASSET_DIR) + "/Card/cards.png",
        std::string(CARDHAVEN_ASSET_DIR) + "/Town/sky_day.png",
        write("soft.png", 90, 70,
              [](int x, int y) {
                  return uint32_t(x * 2) | uint32_t(y * 3) << 8 | 0x40u << 16 | uint32_t(x + y) << 24;
              }),
        write("opaque.png", 90, 70,
              [](int x, int y) { return uint32_t(x * 2) | uint32_t(y * 3) << 8 | 0xFF400000u; }),
        write("one_colour.png", 64, 64, [](int, int) { return 0xFF2050E0u; }),
        write("one_see_through_colour.png", 64, 64, [](int, int) { return 0x802050E0u; }),
    };
    // Upright at a quarter of its size, scaled, and tinted see-through: the ways a picture is drawn.
    auto* canvas = _engine.Root().AddChild<engine::Canvas>("c", 0);
    auto* plain = canvas->AddChild<engine::SpriteNode>("plain", engine::SpriteStore::White());
    auto* big = canvas->AddChild<engine::SpriteNode>("big", engine::SpriteStore::White());
    auto* tinted = canvas->AddChild<engine::SpriteNode>("tinted", engine::SpriteStore::White());
    const auto draw = [&](const engine::TextureRef& _texture) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = _texture;
        sprite->region = {0, 0, static_cast<float>(_texture->Width()),
                          static_cast<float>(_texture->Height())};
        for (auto* node : {plain, big, tinted}) node->SetSprite(sprite);
        plain->SetSize(static_cast<float>(_texture->Width()) / 4, static_cast<float>(_texture->Height()) / 4);
        big->SetSize(300, 200);
        big->SetPosition(0, 150);
        tinted->SetSize(64, 64);
        tinted->SetPosition(100, -200);
        tinted->SetColor(engine::Color{1, 0.5f, 0.25f, 0.6f});
        std::string ignored;
        renderer->Invalidate();
        _engine.Screenshot("/dev/null", ignored);
        return renderer->ReadPixels().value_or(engine::Image{});
    };
    for (const auto& file : files) {
        const auto image = engine::Image::LoadPng(file);
        ASSERT_TRUE(image) << file;
        const auto fromPixels = draw(renderer->CreateTexture(*image));
        const auto decodedInPlace = renderer->LoadTexture(file);
        ASSERT_NE(decodedInPlace, nullptr) << file;
        EXPECT_EQ(decodedInPlace->Width(), image->width);
        EXPECT_EQ(decodedInPlace->Height(), image->height);
        const auto drawn = draw(decodedInPlace);
        ASSERT_FALSE(drawn.pixels.empty());
        EXPECT_TRUE(drawn.pixels == fromPixels.pixels) << file;
    }
    EXPECT_EQ(renderer->LoadTexture((dir / "missing.png").string()), nullptr);
    canvas->Destroy();
}

TEST(PictureLoad, APictureDecodedIntoAnOffscreenTextureDrawsAsOneMadeFromItsPixels) {
    TestApp app{{.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}}};
    ExpectDecodedInPlaceDrawsAsMadeFromPixels(app.Engine());
}

TEST(PictureLoad, APictureDecodedIntoAWindowsTextureDrawsAsOneMadeFromItsPixels) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // SDL's own windows without a display
    TempDir data;
    engine::EngineOptions options;
    options.video = engine::EngineOptions::Video::Window;
    options.renderDriver = "software";
    options.sound = false;
    options.clock = engine::Clock::Mode::Fixed;
    options.assetDir = CARDHAVEN_ASSET_DIR;
    options.dataDir = data.Path();
    engine::Engine engine(options);
    ExpectDecodedInPlaceDrawsAsMadeFromPixels(engine);
}

// Board/boards has a sheet for each board.
TEST(PictureLoad, AnAtlasDecodesASheetWhenASpriteOfItIsFirstDrawn) {
    TestApp app{{.offscreen = false, .startGame = false, .dataDir = {}, .clock = {}}};
    engine::SpriteStore::Clear();
    std::weak_ptr<engine::SpriteAtlas> boards = engine::SpriteStore::Atlas("Board/boards");
    ASSERT_FALSE(boards.expired());
    ASSERT_GE(boards.lock()->Count(), 8u);
    engine::SpriteRef first = boards.lock()->Get("bg_green_felt");
    engine::SpriteRef third = boards.lock()->At(8);
    engine::SpriteRef fifth = boards.lock()->At(16);
    ASSERT_TRUE(first && third && fifth);
    EXPECT_EQ(boards.lock()->Get("no_such_sprite"), nullptr);
    EXPECT_EQ(boards.lock()->At(10000), nullptr);
    EXPECT_EQ(boards.lock()->SheetsLoaded(), 0u) << "asking for sprites decodes nothing";
    EXPECT_EQ(third->texture, nullptr);

    // Drawn, a sprite decodes its sheet: the sprites of that sheet have their texture, no other.
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    auto* shown = canvas->AddChild<engine::SpriteNode>("board", third);
    app.Step();
    EXPECT_EQ(boards.lock()->SheetsLoaded(), 1u);
    ASSERT_NE(third->texture, nullptr);
    EXPECT_EQ(third->texture, boards.lock()->At(9)->texture);
    EXPECT_EQ(first->texture, nullptr);
    EXPECT_EQ(third->texture->Width(), boards.lock()->All().front()->Texture()->Width());
    EXPECT_EQ(boards.lock()->SheetsLoaded(), 2u) << "Texture() decodes on demand";
    EXPECT_TRUE(boards.lock()->Decode("bg_sunset_beach"));
    EXPECT_FALSE(boards.lock()->Decode("no_such_sprite"));
    EXPECT_EQ(boards.lock()->SheetsLoaded(), 3u);
    boards.lock()->DecodeAll();
    EXPECT_EQ(boards.lock()->SheetsLoaded(), 8u);

    // Only the sheets of sprites held elsewhere stay, and keep their textures.
    engine::SpriteStore::UnloadUnused();
    ASSERT_FALSE(boards.expired());
    EXPECT_EQ(boards.lock()->SheetsLoaded(), 3u);
    EXPECT_NE(third->texture, nullptr);
    EXPECT_NE(first->texture, nullptr);
    EXPECT_NE(fifth->texture, nullptr);
    // A sheet let go is decoded again when drawn.
    shown->SetSprite(boards.lock()->At(12));
    app.Step();
    EXPECT_NE(boards.lock()->At(12)->texture, nullptr);
    EXPECT_EQ(boards.lock()->SheetsLoaded(), 4u);

    // An atlas held elsewhere (read ahead for the next screen) keeps what it decoded.
    {
        const auto held = boards.lock();
        held->DecodeAll();
        engine::SpriteStore::UnloadUnused();
        EXPECT_EQ(held->SheetsLoaded(), 8u);
    }
    // And one nothing shows goes whole.
    canvas->Destroy();
    app.Step();
    first.reset();
    third.reset();
    fifth.reset();
    engine::SpriteStore::UnloadUnused();
    EXPECT_TRUE(boards.expired());
}

// A sheet that cannot be decoded leaves its sprites without texture, and is not tried again on
// every frame that would draw it.
TEST(PictureLoad, ASheetThatCannotBeReadIsTriedOnce) {
    TempDir assets;
    std::filesystem::create_directories(assets / "Art");
    {
        std::FILE* out = std::fopen((assets / "Art/broken.png").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs("not a picture", out);
        std::fclose(out);
        std::FILE* index = std::fopen((assets / "Art/atlas.json").c_str(), "wb");
        ASSERT_NE(index, nullptr);
        std::fputs(R"({"sheets": [{"file": "broken.png", "sprites": [{"name": "a", "w": 4, "h": 4}]}]})",
                   index);
        std::fclose(index);
    }
    engine::ResourceStore store(assets.Path());
    engine::ResourceStore* previous = &engine::ResourceStore::Main();
    engine::ResourceStore::SetMain(&store);
    const auto atlas = engine::SpriteAtlas::Load("Art/atlas");
    ASSERT_NE(atlas, nullptr);
    const auto sprite = atlas->Get("a");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Texture(), nullptr);
    EXPECT_EQ(atlas->SheetsLoaded(), 0u);
    // Mended afterwards, it is still not read again by this atlas.
    engine::Image picture;
    picture.width = picture.height = 4;
    picture.pixels.assign(16, 0xFF00FF00u);
    ASSERT_TRUE(picture.SavePng((assets / "Art/broken.png").string()));
    EXPECT_FALSE(atlas->Decode("a"));
    EXPECT_EQ(sprite->Texture(), nullptr);
    EXPECT_NE(engine::SpriteAtlas::Load("Art/atlas")->Get("a")->Texture(), nullptr);
    // A sheet that is not there at all makes no atlas.
    std::filesystem::remove(assets / "Art/broken.png");
    EXPECT_EQ(engine::SpriteAtlas::Load("Art/atlas"), nullptr);
    engine::ResourceStore::SetMain(previous);
}
