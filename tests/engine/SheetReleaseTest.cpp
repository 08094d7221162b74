// Sheets let go while their sprites are held, and sheets read ahead on a worker: a sprite drawn
// afterwards has its pixels, the same as before, and a picture off the screen decodes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Drawables.h"
#include "engine/Engine.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"

using testing_support::TestApp;

namespace {

struct SheetRelease : testing::Test {
    TestApp app{{.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}}};
    std::shared_ptr<engine::SpriteAtlas> boards;
    engine::SpriteNode* node = nullptr;

    void SetUp() override {
        engine::SpriteStore::Clear();
        boards = engine::SpriteStore::Atlas("Board/boards");
        ASSERT_NE(boards, nullptr);
        ASSERT_GE(boards->SheetCount(), 3u);
        auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
        // Scaled and see-through: drawn through the renderer's smooth scaling and blending.
        node = canvas->AddChild<engine::SpriteNode>("board", boards->At(8));
        node->SetSize(300, 420);
        node->SetColor(engine::Color{1, 1, 1, 0.8f});
    }
    std::vector<uint32_t> Drawn() {
        auto* renderer = dynamic_cast<engine::SdlRenderer*>(&app.Engine().GetRenderer());
        EXPECT_NE(renderer, nullptr);
        if (renderer == nullptr) return {};
        renderer->Invalidate();
        std::string ignored;
        app.Engine().Screenshot("/dev/null", ignored);
        return renderer->ReadPixels().value_or(engine::Image{}).pixels;
    }
};

}  // namespace

TEST_F(SheetRelease, ASheetLetGoWhileItsSpriteIsShownDrawsTheSameWhenDrawnAgain) {
    const auto before = Drawn();
    ASSERT_FALSE(before.empty());
    const size_t sheet = boards->SheetOf(8);
    ASSERT_TRUE(boards->SheetLoaded(sheet));
    boards->ReleaseSheet(sheet);
    EXPECT_FALSE(boards->SheetLoaded(sheet));
    EXPECT_EQ(boards->At(8)->texture, nullptr);
    EXPECT_EQ(boards->At(9)->texture, nullptr) << "the whole sheet goes";
    EXPECT_TRUE(Drawn() == before);
    EXPECT_TRUE(boards->SheetLoaded(sheet)) << "drawn, it is decoded again";
}

TEST_F(SheetRelease, ASheetReadOnAWorkerDrawsAsOneDecodedInPlace) {
    const auto before = Drawn();
    const size_t sheet = boards->SheetOf(8);
    boards->ReleaseSheet(sheet);
    // Drawn before the worker is done: the frame waits for it rather than show nothing.
    boards->DecodeAhead(sheet);
    EXPECT_TRUE(boards->DecodePending(sheet));
    EXPECT_TRUE(Drawn() == before);
    EXPECT_FALSE(boards->DecodePending(sheet));
    EXPECT_TRUE(boards->SheetLoaded(sheet));

    // Left to the worker: uploaded by the first FinishDecodes after it is done, and only then.
    const size_t other = boards->SheetOf(16);
    ASSERT_NE(other, sheet);
    boards->DecodeAhead(other);
    boards->DecodeAhead(other);  // asked twice, read once
    for (int i = 0; i < 500 && !boards->SheetLoaded(other); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        boards->FinishDecodes();
    }
    ASSERT_TRUE(boards->SheetLoaded(other));
    EXPECT_FALSE(boards->DecodePending(other));
    node->SetSprite(boards->At(16));
    const auto viaWorker = Drawn();
    boards->ReleaseSheet(other);
    EXPECT_EQ(boards->At(16)->texture, nullptr);
    EXPECT_TRUE(Drawn() == viaWorker) << "decoded in place, the same pixels";
}

TEST_F(SheetRelease, APictureOffTheScreenDecodesNothingUntilItComesIntoView) {
    const size_t sheet = boards->SheetOf(8);
    Drawn();
    ASSERT_TRUE(boards->SheetLoaded(sheet));
    boards->ReleaseSheet(sheet);
    for (const engine::Vec2 off : {engine::Vec2{2000, 0}, engine::Vec2{-2000, 0}, engine::Vec2{0, 3000}}) {
        node->SetPosition(off.x, off.y);
        Drawn();
        EXPECT_FALSE(boards->SheetLoaded(sheet)) << off.x << "," << off.y;
    }
    // Partly on the screen: decoded.
    node->SetPosition(-360, 0);
    Drawn();
    EXPECT_TRUE(boards->SheetLoaded(sheet));
    // A decoded picture off the screen keeps its sheet.
    node->SetPosition(2000, 0);
    Drawn();
    EXPECT_TRUE(boards->SheetLoaded(sheet));
}
