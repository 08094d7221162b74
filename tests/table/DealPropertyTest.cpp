// Over many random deals and random legal moves, no card is ever lost or doubled and every column
// keeps its face-down cards beneath its face-up ones.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/Random.h"
#include "model/Level.h"
#include "model/Rules.h"

namespace {

std::optional<Card> CardOf(int _code) {
    if (_code <= 0) return std::nullopt;
    return CardCode::ToCard(_code);
}

// Every legal move of a position, each carried out with the pile operations the tester uses.
std::vector<std::function<void(Level::Data&)>> LegalMoves(const Level::Data& _data) {
    std::vector<std::function<void(Level::Data&)>> moves;
    if (!_data.stock.empty() || !_data.talon.empty())
        moves.push_back([](Level::Data& _d) { _d.ClickStock(); });
    const int talonTop = _data.TalonGetTail();
    for (int f = 0; f < Level::FOUNDATION_CNT; ++f) {
        const auto home = CardOf(_data.FoundationGetTail(f));
        if (talonTop > 0 && FoundationAccepts(home, CardCode::ToCard(talonTop))) {
            moves.push_back([f, talonTop](Level::Data& _d) {
                ASSERT_TRUE(_d.FoundationCheckEnableLink(f, talonTop));
                _d.talon.pop_back();
            });
        }
        for (int c = 0; c < Level::TABLEAU_CNT; ++c) {
            const int top = _data.TableauGetTail(c);
            if (top > 0 && FoundationAccepts(home, CardCode::ToCard(top))) {
                moves.push_back([f, c, top](Level::Data& _d) {
                    ASSERT_TRUE(_d.FoundationCheckEnableLink(f, top));
                    _d.TableauPop(c, top);
                });
            }
        }
    }
    for (int g = 0; g < Level::TABLEAU_CNT; ++g) {
        const auto dest = CardOf(_data.TableauGetTail(g));
        if (talonTop > 0 && TableauAccepts(dest, CardCode::ToCard(talonTop))) {
            moves.push_back([g, talonTop](Level::Data& _d) {
                ASSERT_TRUE(_d.TableauCheckEnableLink(g, talonTop));
                _d.talon.pop_back();
            });
        }
        for (int f = 0; f < Level::FOUNDATION_CNT; ++f) {
            const int home = _data.FoundationGetTail(f);
            if (home > 0 && TableauAccepts(dest, CardCode::ToCard(home))) {
                moves.push_back([g, f, home](Level::Data& _d) {
                    ASSERT_TRUE(_d.TableauCheckEnableLink(g, home));
                    _d.foundation[f].pop_back();
                });
            }
        }
        for (int c = 0; c < Level::TABLEAU_CNT; ++c) {
            const auto& column = _data.tableau[c];
            for (int m = 0; m < static_cast<int>(column.size()); ++m) {
                if (c == g || !CardCode::IsOpen(column[m]) ||
                    !TableauAccepts(dest, CardCode::ToCard(column[m]))) {
                    continue;
                }
                const int count = static_cast<int>(column.size()) - m;
                moves.push_back([g, c, m, count](Level::Data& _d) {
                    ASSERT_TRUE(_d.TableauCheckEnableLinkToTableau(g, c, m, count));
                    auto& from = _d.tableau[c];
                    from.erase(from.begin() + m, from.end());
                    if (!from.empty()) from.back() = CardCode::Opened(from.back());
                });
            }
        }
    }
    return moves;
}

void ExpectSound(const Level::Data& _data) {
    ASSERT_EQ(Level::CheckDeal(_data), "");
    for (const auto& column : _data.tableau) {
        bool seenOpen = false;
        for (const int code : column) {
            if (CardCode::IsOpen(code)) seenOpen = true;
            ASSERT_FALSE(seenOpen && !CardCode::IsOpen(code)) << "a face-down card lies on a face-up one";
        }
        if (!column.empty()) {
            ASSERT_TRUE(CardCode::IsOpen(column.back())) << "a column top is face down";
        }
    }
    for (const auto& home : _data.foundation) {
        for (size_t i = 0; i < home.size(); ++i) {
            ASSERT_EQ(CardCode::Number(home[i]), static_cast<int>(i) + 1);
            ASSERT_EQ(CardCode::Suit(home[i]), CardCode::Suit(home.front()));
        }
    }
}

}  // namespace

TEST(DealProperty, RandomLegalMovesAndTesterMovesKeepEveryCardOnceAndColumnsOrdered) {
    engine::Random random(2024);
    constexpr int DEALS = 300;
    constexpr int MOVES_PER_DEAL = 250;
    int movesMade = 0;
    for (int deal = 0; deal < DEALS; ++deal) {
        Level::FoundationCounts homes{};
        for (auto& count : homes) count = random.Range(0, 4);
        Level::TableauCounts columns{};
        Level::Data data = Level::Make(homes, columns, random);
        ExpectSound(data);
        for (int step = 0; step < MOVES_PER_DEAL; ++step) {
            // Every fifth step the tester chooses the move itself.
            if (step % 5 == 4 && data.CheckEnableMoveCard()) {
                ExpectSound(data);
                continue;
            }
            const auto moves = LegalMoves(data);
            if (moves.empty()) break;
            moves[random.Range(0, static_cast<int>(moves.size()))](data);
            ++movesMade;
            ASSERT_NO_FATAL_FAILURE(ExpectSound(data)) << "deal " << deal << " step " << step;
        }
    }
    EXPECT_GT(movesMade, DEALS * 50);
}

TEST(DealProperty, TheTesterEndsOnEveryRandomDeal) {
    engine::Random random(77);
    int accepted = 0;
    constexpr int DEALS = 2000;
    for (int i = 0; i < DEALS; ++i) {
        Level::TableauCounts columns{};
        Level::Data data = Level::Make({0, 0, 0, 0}, columns, random);
        if (data.IsEnableClear()) ++accepted;
        ExpectSound(data);
    }
    // Both outcomes occur: the tester is a real filter.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, DEALS);
}
