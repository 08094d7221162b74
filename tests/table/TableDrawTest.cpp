// The table's drawing in steady state, on the offscreen SDL renderer: the cards go to the screen in a
// bounded number of batches, and frames make no new texture (texts are cached; the play timer's
// label may change once a second).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "engine/Text.h"
#include "harness/TestApp.h"
#include "table/Game.h"
#include "table/Level.h"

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

Frames StepAndCount(testing_support::TestApp& _app, int _frames, const std::function<void()>& _eachFrame = {}) {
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
        mGame->LayOut(Level::Load(DEAL));
        for (int i = 0; i < 600 && (mGame->IsCardMoving() || mGame->IsInputLocked()); ++i) mApp.Step();
        // Every frame drawn from here on, as if something moved in each.
        mApp.Engine().SetAlwaysDraw(true);
        mApp.Step(2);
    }
};

TEST_F(TableDraw, ADealtTableDrawsInFewBatchesAndMakesATextureAtMostOnceASecond) {
    const Frames frames = StepAndCount(mApp, 120);
    EXPECT_LE(frames.maxDrawCalls, MAX_TABLE_DRAW_CALLS);
    EXPECT_GT(frames.maxDrawCalls, 0) << "the offscreen renderer drew nothing";
    EXPECT_LE(frames.texturesMade, 2) << "two seconds of play";
    EXPECT_LE(frames.textBlocksMade, 2);
}

TEST_F(TableDraw, AllCardsFlyingStillDrawInFewBatchesWithNoNewTexture) {
    const auto fly = [this](bool _out) {
        for (int i = 0; i < Game::MAX_CARD_CNT; ++i) {
            CardObj* card = mGame->Cards()[i];
            const engine::Vec2 target = _out ? mGame->TableauParent(i % Game::TABLEAU_CNT)->WorldPosition()
                                             : mGame->StockParent()->WorldPosition();
            mGame->CardMoveTo(card, target, card->Parent(), true);
        }
    };
    bool out = true;
    int flights = 0;
    const Frames frames = StepAndCount(mApp, 60, [&] {
        if (mGame->IsCardMoving()) return;
        fly(out);
        out = !out;
        ++flights;
    });
    EXPECT_GE(flights, 2);
    EXPECT_LE(frames.maxDrawCalls, MAX_TABLE_DRAW_CALLS);
    EXPECT_LE(frames.texturesMade, 1) << "one second of play";
    EXPECT_LE(frames.textBlocksMade, 1);
}

}  // namespace
