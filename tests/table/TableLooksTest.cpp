// The table's looks from the options, in pictures on the offscreen renderer: the four-colour deck's suit
// colours, and the left-handed table with its piles, item buttons, talon fan and stage-clear show
// mirrored, driven by taps and drags where a player's finger goes.
#include <gtest/gtest.h>

#include <cstdint>

#include "TableFixture.h"
#include "engine/Texture.h"
#include "save/TableOptions.h"
#include "table/StageClearMgr.h"

using namespace table_test;

namespace {

struct Rgb {
    int r, g, b;
};

class TableLooks : public ::testing::Test {
protected:
    testing_support::TestApp mApp{{.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}}};
    Game* mGame = nullptr;

    void Open(bool _fourColour, bool _leftHanded) {
        TableOptions::Set(eTABLE_OPTION::four_colour, _fourColour);
        TableOptions::Set(eTABLE_OPTION::left_handed, _leftHanded);
        Game::Stage = 1;
        mGame = mApp.Root().AddChild<Game>();
        mApp.Step();
    }
    void LayOut(const Level::Data& _deal, int _gameMode = 0) {
        User::SetGameMode(static_cast<uint8_t>(_gameMode));
        mGame->LayOut(_deal);
        Settle();
    }
    void Settle() {
        mApp.Step();
        for (int i = 0; i < 600 && (mGame->IsCardMoving() || mGame->IsInputLocked()); ++i) mApp.Step();
        mApp.Step(2);
    }
    CardObj* Card(int _code) const { return CardOf(*mGame, _code); }
    engine::Image Picture() {
        std::string ignored;  // the pixels are kept even though /dev/null takes no PNG
        mApp.Engine().Screenshot("/dev/null", ignored);
        auto image = mApp.Engine().GetRenderer().ReadPixels();
        EXPECT_TRUE(image.has_value());
        return image ? *image : engine::Image{};
    }
    // The mean colour of a few pixels around a point of a card, in table units from its centre.
    Rgb ColourOn(const engine::Image& _image, const CardObj* _card, engine::Vec2 _local) {
        const engine::Vec2 at = mApp.Engine().WorldToRender(_card->ToWorld(_local));
        Rgb sum{0, 0, 0};
        int count = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
                if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) continue;
                const uint32_t p = _image.At(x, y);
                sum.r += static_cast<int>(p & 0xFF);
                sum.g += static_cast<int>((p >> 8) & 0xFF);
                sum.b += static_cast<int>((p >> 16) & 0xFF);
                ++count;
            }
        }
        return count == 0 ? Rgb{-1, -1, -1} : Rgb{sum.r / count, sum.g / count, sum.b / count};
    }
};

// The big suit mark sits 27 table units below a card's centre.
constexpr engine::Vec2 BIG_PIP{0, -27};

enum class eHUE { red, green, blue, dark };

eHUE HueOf(const Rgb& _c) {
    if (_c.r > _c.g + 60 && _c.r > _c.b + 60) return eHUE::red;
    if (_c.g > _c.r + 30 && _c.g > _c.b + 10) return eHUE::green;
    if (_c.b > _c.r + 40 && _c.b > _c.g + 20) return eHUE::blue;
    return eHUE::dark;
}

// A Seven of each suit on the columns' tops.
Level::Data FourSevens() {
    Level::Data deal;
    deal.tableau[0] = {Up('S', 7)};
    deal.tableau[1] = {Up('D', 7)};
    deal.tableau[2] = {Up('H', 7)};
    deal.tableau[3] = {Up('C', 7)};
    return deal;
}

}  // namespace

// Clubs green, diamonds blue, hearts red, spades black with the option on; red and black without it.
TEST_F(TableLooks, TheFourColourDeckTellsTheFourSuitsApartByColour) {
    for (const bool four : {false, true}) {
        SCOPED_TRACE(four ? "four colours" : "two colours");
        Open(four, false);
        LayOut(FourSevens());
        const engine::Image image = Picture();
        const std::pair<int, eHUE> expected[] = {{Up('S', 7), eHUE::dark},
                                                 {Up('D', 7), four ? eHUE::blue : eHUE::red},
                                                 {Up('H', 7), eHUE::red},
                                                 {Up('C', 7), four ? eHUE::green : eHUE::dark}};
        for (const auto& [code, hue] : expected) {
            const Rgb colour = ColourOn(image, Card(code), BIG_PIP);
            EXPECT_EQ(HueOf(colour), hue) << code << ": " << colour.r << "," << colour.g << "," << colour.b;
        }
        engine::DestroyNow(mGame);
        mApp.Step();
    }
}

// The stock and talon on the left and the foundations on the right, the item buttons the other way
// round; the talon fans out to the right; taps and drags reach the piles where they now lie.
TEST_F(TableLooks, TheLeftHandedTableMirrorsThePileRowAndTheItemBar) {
    Open(true, true);
    ASSERT_TRUE(mGame->IsLeftHanded());
    Level::Data deal = FourSevens();
    deal.foundation[3] = SuitRun('C', 6);
    deal.foundation[0] = SuitRun('S', 5);
    // A face-down card keeps the auto-complete question away.
    deal.tableau[4] = {Down('H', 13), Up('S', 12)};
    // Drawn from the back: the Queen of hearts, the 6 of spades, the Ace of diamonds on top.
    deal.stock = {Down('D', 13), Down('D', 1), Down('S', 6), Down('H', 12)};
    LayOut(deal, 1);
    const auto x = [](const engine::Node* _node) { return _node->WorldPosition().x; };
    EXPECT_LT(x(mGame->StockParent()), x(mGame->TalonParent()));
    EXPECT_LT(x(mGame->TalonParent()), x(mGame->FoundationParent(0)));
    for (int f = 1; f < Game::FOUNDATION_CNT; ++f)
        EXPECT_LT(x(mGame->FoundationParent(f - 1)), x(mGame->FoundationParent(f)));
    EXPECT_LT(x(mGame->TableauParent(0)), x(mGame->TableauParent(6))) << "the columns keep their order";
    EXPECT_FLOAT_EQ(x(mGame->StockParent()), x(mGame->TableauParent(0)));
    EXPECT_FLOAT_EQ(x(mGame->FoundationParent(3)), x(mGame->TableauParent(6)));
    const engine::Node* shuffle = mApp.Find("Game/Canvas/Bottom/Shuffle");
    const engine::Node* undo = mApp.Find("Game/Canvas/Bottom/Undo");
    ASSERT_TRUE(shuffle != nullptr && undo != nullptr);
    EXPECT_GT(x(shuffle), x(undo));
    EXPECT_GT(x(shuffle), 0.f);

    // The stock's back shows at the far left; the empty right-hand corner of the pile row is the board.
    const engine::Image deck = Picture();
    CardObj* stockTop = mGame->StockCards().back();
    EXPECT_EQ(HueOf(ColourOn(deck, stockTop, {0, 0})), eHUE::blue) << "the classic back is blue";

    ASSERT_EQ(mApp.Tap("Game/Canvas/Top/Table/Stock"), "");
    Settle();
    ASSERT_EQ(mGame->TalonCards().size(), 3u);
    // The top card at the anchor, the ones before it to its right.
    const auto& talon = mGame->TalonCards();
    EXPECT_FLOAT_EQ(x(talon[2]), x(mGame->TalonParent()));
    EXPECT_GT(x(talon[1]), x(talon[2]));
    EXPECT_GT(x(talon[0]), x(talon[1]));
    // The Ace goes home by a tap, to the first empty foundation, on the right.
    ASSERT_EQ(mApp.Tap("Game/Canvas/Top/Table/Talon/CardD01"), "");
    Settle();
    ASSERT_EQ(mGame->FoundationCards()[1].size(), 1u);
    // The 6 of spades dragged from the left onto its foundation on the right.
    ASSERT_EQ(mApp.Drag("Game/Canvas/Top/Table/Talon/CardS06", "Game/Canvas/Top/Table/Foundation0"), "");
    Settle();
    EXPECT_EQ(mGame->FoundationCards()[0].size(), 6u);
    EXPECT_GT(x(Card(Up('S', 6))), x(mGame->TalonParent()));
}

// The stage-clear show's columns of cards stand in the other order on a left-handed table.
TEST_F(TableLooks, TheStageClearShowIsMirroredOnALeftHandedTable) {
    float firstColumn[2] = {};
    for (const bool left : {false, true}) {
        Open(false, left);
        LayOut(FourSevens());
        auto* show = dynamic_cast<StageClearMgr*>(mApp.Find("Game/StageClearMgr"));
        auto* card = dynamic_cast<CardObj*>(mApp.Find("Game/Canvas/CardTemplate"));
        ASSERT_TRUE(show != nullptr && card != nullptr);
        show->Show(card, 1);
        mApp.Step(2);
        firstColumn[left ? 1 : 0] = mApp.Find("Game/StageClearMgr/Anim0/Column0")->Position().x;
        show->Finish();
        engine::DestroyNow(mGame);
        mApp.Step();
    }
    EXPECT_LT(firstColumn[0], 0.f);
    EXPECT_FLOAT_EQ(firstColumn[1], -firstColumn[0]);
}
