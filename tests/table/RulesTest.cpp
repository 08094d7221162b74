// Card codes, the colour rule and where a single card may go.
#include <gtest/gtest.h>

#include "model/Rules.h"

TEST(CardCode, DecodesSuitNumberAndFace) {
    struct Case {
        int code;
        eSUIT_TYPE suit;
        int number;
        bool open;
    };
    const Case cases[] = {
        {101, eSUIT_TYPE::spade, 1, false},  {1101, eSUIT_TYPE::spade, 1, true},
        {413, eSUIT_TYPE::club, 13, false},  {1413, eSUIT_TYPE::club, 13, true},
        {1310, eSUIT_TYPE::heart, 10, true}, {212, eSUIT_TYPE::diamond, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CardCode::Suit(c.code), c.suit);
        EXPECT_EQ(CardCode::Number(c.code), c.number);
        EXPECT_EQ(CardCode::IsOpen(c.code), c.open);
        EXPECT_EQ(CardCode::Make(CardCode::ToCard(c.code)), c.code);
        EXPECT_EQ(CardCode::Opened(c.code), CardCode::Closed(c.code) + 1000);
    }
    for (const int bad : {0, -101, 100, 114, 501, 1000, 1500, 2101})
        EXPECT_FALSE(CardCode::IsValid(bad)) << bad;
}

TEST(Rules, ColourRulePairsSpadeWithClubAndDiamondWithHeart) {
    using enum eSUIT_TYPE;
    const eSUIT_TYPE suits[] = {spade, diamond, heart, club};
    const bool black[] = {true, false, false, true};
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(IsSameColor(suits[a], suits[b]), black[a] == black[b]) << a << b;
    }
}

TEST(Rules, FoundationTakesAnyAceWhenEmptyThenTheSuitInOrder) {
    using enum eSUIT_TYPE;
    const std::optional<Card> empty;
    EXPECT_TRUE(FoundationAccepts(empty, Card(true, heart, 1)));
    EXPECT_TRUE(FoundationAccepts(empty, Card(true, club, 1)));
    EXPECT_FALSE(FoundationAccepts(empty, Card(true, club, 2)));
    const std::optional<Card> twoOfHearts = Card(true, heart, 2);
    EXPECT_TRUE(FoundationAccepts(twoOfHearts, Card(true, heart, 3)));
    EXPECT_FALSE(FoundationAccepts(twoOfHearts, Card(true, diamond, 3)));  // same colour, other suit
    EXPECT_FALSE(FoundationAccepts(twoOfHearts, Card(true, heart, 4)));
    EXPECT_FALSE(FoundationAccepts(twoOfHearts, Card(true, heart, 1)));
}

TEST(Rules, ColumnTakesOnlyAKingWhenEmptyAndNeverAKingOnACard) {
    using enum eSUIT_TYPE;
    const std::optional<Card> empty;
    EXPECT_TRUE(TableauAccepts(empty, Card(true, spade, 13)));
    EXPECT_FALSE(TableauAccepts(empty, Card(true, spade, 12)));
    const std::optional<Card> queenOfHearts = Card(true, heart, 12);
    EXPECT_FALSE(TableauAccepts(queenOfHearts, Card(true, spade, 13)));
    EXPECT_TRUE(TableauAccepts(queenOfHearts, Card(true, spade, 11)));
    EXPECT_TRUE(TableauAccepts(queenOfHearts, Card(true, club, 11)));
    EXPECT_FALSE(TableauAccepts(queenOfHearts, Card(true, diamond, 11)));
    EXPECT_FALSE(TableauAccepts(queenOfHearts, Card(true, spade, 10)));
}
