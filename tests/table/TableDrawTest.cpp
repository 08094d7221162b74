// The table's drawing in steady state, on the offscreen SDL renderer: the cards go to the screen in a
// bounded number of batches, and frames make no new texture (texts are cached; the play timer's
// label may change once a second); on the software renderer each picture is scaled once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "engine/SdlRenderer.h"
#include "engine/Text.h"
#include "harness/TestApp.h"
#include "model/Level.h"
#include "table/Game.h"
#include "table/LevelFile.h"

namespace {

constexpr int DEAL = 1001;
// Board, piles' outlines, the top bar with its labels, the item buttons and one batch of cards:
// independent of how many cards lie where.
constexpr int MAX_TABLE_DRAW_CALLS = 40;

struct Frames {
    int texturesMade = 0;
    int textBlocksMade = 0;
    int maxDrawCalls = 0;
};

Frames StepAndCount(testing_support::TestApp& _app, int _frames,
                    const std::function<void()>& _eachFrame = {}) {
    auto& engine = _app.Engine();
    const int textures = engine.GetRenderer().Stats().texturesMade;
    const int blocks = engine::TextSystem::Main().BlocksMade();
    Frames out;
    for (int i = 0; i < _frames; ++i) {
        if (_eachFrame) _eachFrame();
        _app.Step();
        out.maxDrawCalls = std::max(out.maxDrawCalls, engine.GetRenderer().Stats().drawCalls);
    }
    out.texturesMade = engine.GetRenderer().Stats().texturesMade - textures;
    out.textBlocksMade = engine::TextSystem::Main().BlocksMade() - blocks;
    return out;
}

class TableDraw : public ::testing::Test {
protected:
    testing_support::TestApp mApp{{.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}}};
    Game* mGame = nullptr;

    void SetUp() override {
        Game::Stage = 1;
        mGame = mApp.Root().AddChild<Game>();
        mApp.Step();
        mGame->LayOut(LevelFile::Load(DEAL));
        for (int i = 0; i < 600 && (mGame->IsCardMoving() || mGame->IsInputLocked()); ++i) mApp.Step();
        // Every frame drawn from here on, as if something moved in each.
        mApp.Engine().SetAlwaysDraw(true);
        mApp.Step(2);
    }

    // The batches a GPU renderer is sent: the software renderer's scaled copies are pictures of
    // their own, one call each, which costs it nothing.
    void BatchAsAGpuWould() {
        mApp.Engine().GetRenderer().KeepScaledCopies(false);
        mApp.Step();
    }

    void FlyAllCards(bool _out) {
        for (int i = 0; i < Game::MAX_CARD_CNT; ++i) {
            CardObj* card = mGame->Cards()[i];
            const engine::Vec2 target = _out ? mGame->TableauParent(i % Game::TABLEAU_CNT)->WorldPosition()
                                             : mGame->StockParent()->WorldPosition();
            mGame->CardMoveTo(card, target, card->Parent(), true);
        }
    }

    // Frames in which all 52 cards fly back and forth; how many flights began.
    int StepFlying(int _frames, Frames& _out) {
        bool out = true;
        int flights = 0;
        _out = StepAndCount(mApp, _frames, [&] {
            if (mGame->IsCardMoving()) return;
            FlyAllCards(out);
            out = !out;
            ++flights;
        });
        return flights;
    }
};

TEST_F(TableDraw, ADealtTableDrawsInFewBatchesAndMakesATextureAtMostOnceASecond) {
    BatchAsAGpuWould();
    const Frames frames = StepAndCount(mApp, 120);
    EXPECT_LE(frames.maxDrawCalls, MAX_TABLE_DRAW_CALLS);
    EXPECT_GT(frames.maxDrawCalls, 0) << "the offscreen renderer drew nothing";
    EXPECT_LE(frames.texturesMade, 2) << "two seconds of play";
    EXPECT_LE(frames.textBlocksMade, 2);
}

TEST_F(TableDraw, AllCardsFlyingStillDrawInFewBatchesWithNoNewTexture) {
    BatchAsAGpuWould();
    Frames frames;
    EXPECT_GE(StepFlying(60, frames), 2);
    EXPECT_LE(frames.maxDrawCalls, MAX_TABLE_DRAW_CALLS);
    EXPECT_LE(frames.texturesMade, 1) << "one second of play";
    EXPECT_LE(frames.textBlocksMade, 1);
}

TEST_F(TableDraw, TheSoftwareRendererScalesEachPictureOnceWhileCardsFly) {
    const auto* renderer = dynamic_cast<const engine::SdlRenderer*>(&mApp.Engine().GetRenderer());
    ASSERT_NE(renderer, nullptr);
    Frames frames;
    StepFlying(60, frames);
    const int copies = renderer->ScaledCopies().CopiesMade();
    EXPECT_GT(copies, 0) << "the table keeps no scaled copies";
    EXPECT_GE(StepFlying(120, frames), 4);
    EXPECT_EQ(renderer->ScaledCopies().CopiesMade(), copies)
        << "copies made again while nothing changed size";
    EXPECT_LE(frames.texturesMade, 2) << "two seconds of play";
}

}  // namespace
