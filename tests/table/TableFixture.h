// A live card table on the test engine: lay a position out from card codes, step until the cards
// settle, tap and drag cards where a player's finger would touch them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "harness/TestApp.h"
#include "model/Level.h"
#include "progress/Item.h"
#include "save/User.h"
#include "table/Game.h"
#include "table/LevelFile.h"

namespace table_test {

// A card code face up ('S', 'D', 'H', 'C' and 1..13); Down() gives the face-down code.
inline int Up(char _suit, int _number) {
    const int suit = _suit == 'S' ? 1 : _suit == 'D' ? 2 : _suit == 'H' ? 3 : 4;
    return CardCode::OPEN + suit * CardCode::SUIT + _number;
}
inline int Down(char _suit, int _number) {
    return CardCode::Closed(Up(_suit, _number));
}
// The whole run of a suit from the Ace up to _top, for foundations.
inline std::vector<int> SuitRun(char _suit, int _top) {
    std::vector<int> run;
    for (int n = 1; n <= _top; ++n) run.push_back(Up(_suit, n));
    return run;
}
// Every card home but the King of clubs, which waits on the talon.
inline Level::Data OneMoveFromTheWin() {
    Level::Data deal;
    deal.foundation[0] = SuitRun('S', 13);
    deal.foundation[1] = SuitRun('D', 13);
    deal.foundation[2] = SuitRun('H', 13);
    deal.foundation[3] = SuitRun('C', 12);
    deal.talon = {Up('C', 13)};
    return deal;
}

// The table's card of a face (the code's open flag does not matter).
inline CardObj* CardOf(const Game& _game, int _code) {
    for (CardObj* card : _game.Cards()) {
        if (card->SuitType() == CardCode::Suit(_code) && card->Number() == CardCode::Number(_code))
            return card;
    }
    return nullptr;
}

class TableTest : public ::testing::Test {
protected:
    // _offscreen: real pixels, for the picture checks.
    explicit TableTest(bool _offscreen = false)
        : mApp({.offscreen = _offscreen, .startGame = false, .dataDir = {}, .clock = {}}) {}

    testing_support::TestApp mApp;
    Game* mGame = nullptr;

    void SetUp() override {
        Game::Stage = 1;
        Game::IsDoubleMission = false;
        mGame = mApp.Root().AddChild<Game>();
        mApp.Step();
    }
    void TearDown() override {
        // Left as a player leaves it, so the card art cached for this renderer goes with it.
        mGame->Destroy();
        mApp.Step();
        Game::IsDoubleMission = false;
        Game::Stage = 1;
    }

    // Lays the position out at once and lets it settle.
    void LayOut(const Level::Data& _deal, int _gameMode = 0) {
        User::SetGameMode(static_cast<uint8_t>(_gameMode));
        mGame->LayOut(_deal);
        Settle();
    }
    void Settle(int _limit = 600) {
        mApp.Step();
        for (int i = 0; i < _limit && (mGame->IsCardMoving() || mGame->IsInputLocked()); ++i) mApp.Step();
        mApp.Step(2);
    }
    CardObj* Card(int _code) const { return CardOf(*mGame, _code); }
    // A tap on the strip of the card that stays visible under the cards on it.
    void TapCard(int _code) {
        mApp.Auto().TapAt(Card(_code)->GetPos() + engine::Vec2{0, VISIBLE_STRIP});
        Settle();
    }
    void DragCard(int _code, engine::Vec2 _to) {
        mApp.Auto().DragWorld(Card(_code)->GetPos() + engine::Vec2{0, VISIBLE_STRIP},
                              _to + engine::Vec2{0, VISIBLE_STRIP});
        Settle();
    }
    void TapStock() {
        ASSERT_EQ(mApp.Tap("Game/Canvas/Top/Table/Stock"), "");
        Settle();
    }
    int PlayCount(std::string_view _path) {
        auto* audio = dynamic_cast<engine::NullAudio*>(&mApp.Engine().GetAudio());
        int count = 0;
        if (audio == nullptr) return -1;
        for (const auto& record : audio->Plays())
            count += record.path.find(_path) != std::string::npos ? 1 : 0;
        return count;
    }
    std::vector<int> Codes(const std::vector<CardObj*>& _pile) const {
        std::vector<int> codes;
        for (const CardObj* card : _pile) codes.push_back(CardCode::Make(card->GetCard()));
        return codes;
    }

    // World units: 45 table pixels below the card's top edge is the strip a covering card leaves.
    static constexpr float VISIBLE_STRIP = 0.45f;
};

}  // namespace table_test
