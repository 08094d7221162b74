// Deal files and the deal generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>

#include "DealCodes.h"
#include "engine/Errors.h"
#include "engine/Random.h"
#include "engine/ResourceStore.h"
#include "harness/TempDir.h"
#include "model/Level.h"
#include "table/LevelFile.h"

using namespace deal_codes;

namespace {

std::string ReadAll(const std::filesystem::path& _path) {
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Points the resource store at a scratch folder for one test.
class ScratchAssets : public ::testing::Test {
protected:
    void SetUp() override { engine::ResourceStore::SetMain(&mStore); }
    void TearDown() override { engine::ResourceStore::SetMain(nullptr); }
    testing_support::TempDir mDir;
    engine::ResourceStore mStore{mDir.Path()};
};

class PackagedAssets : public ::testing::Test {
protected:
    void SetUp() override { engine::ResourceStore::SetMain(&mStore); }
    void TearDown() override { engine::ResourceStore::SetMain(nullptr); }
    engine::ResourceStore mStore{CARDHAVEN_ASSET_DIR};
};

}  // namespace

TEST(LevelJson, WritesEachListAsAnItemsTextInsideTheRecord) {
    Level::Data data;
    data.Clear();
    data.foundation[0] = {Up(S, 1)};
    const std::string empty = R"("{\"items\":[]}")";
    const std::string expected = R"({"foundation":["{\"items\":[1101]}",)" + empty + "," + empty + "," +
                                 empty + R"(],"tableau":[)" + empty + "," + empty + "," + empty + "," +
                                 empty + "," + empty + "," + empty + "," + empty + R"(],"stock":)" + empty +
                                 "}";
    EXPECT_EQ(Level::ToJson(data), expected);
}

TEST(LevelJson, RoundTripsADealButNotItsTalon) {
    engine::Random random(7);
    Level::TableauCounts tableau{};
    Level::Data deal = Level::Make({2, 0, 5, 0}, tableau, random);
    deal.talon = {deal.stock.back()};
    deal.stock.pop_back();
    const Level::Data back = Level::FromJson(Level::ToJson(deal));
    EXPECT_EQ(back.foundation, deal.foundation);
    EXPECT_EQ(back.tableau, deal.tableau);
    EXPECT_EQ(back.stock, deal.stock);
    EXPECT_TRUE(back.talon.empty());
}

TEST(LevelJson, MissingMembersAndShortArraysLeaveListsEmpty) {
    const Level::Data data = Level::FromJson(R"({"tableau":["{\"items\":[1113]}"],"extra":1})");
    EXPECT_EQ(data.tableau[0], std::vector<int>({1113}));
    for (int t = 1; t < Level::TABLEAU_CNT; ++t) EXPECT_TRUE(data.tableau[t].empty());
    for (const auto& list : data.foundation) EXPECT_TRUE(list.empty());
    EXPECT_TRUE(data.stock.empty());
}

TEST(LevelJson, RejectsTextThatIsNoDealRecord) {
    for (const char* bad : {"", "[]", "{", R"({"stock":[101]})", R"({"stock":"{\"items\":[\"x\"]}"})",
                            R"({"tableau":"{\"items\":[]}"})", R"({"stock":"not json"})"}) {
        EXPECT_THROW(Level::FromJson(bad), std::invalid_argument) << bad;
    }
}

TEST_F(ScratchAssets, SaveWritesTheDealTextUnderItsIdAndLoadReadsItBack) {
    Level::Data deal;
    deal.Init();
    LevelFile::Save(1234, deal);
    EXPECT_EQ(ReadAll(mDir / "Level/1234.txt"), Level::ToJson(deal));
    EXPECT_EQ(LevelFile::Load(1234), deal);

    Level::Save(mDir / "other.json", deal);
    EXPECT_EQ(ReadAll(mDir / "other.json"), Level::ToJson(deal));
}

TEST_F(ScratchAssets, LoadOfAMissingDealGivesAClearedDeal) {
    Level::Data cleared;
    cleared.Clear();
    EXPECT_EQ(LevelFile::Load(77), cleared);
}

TEST_F(ScratchAssets, LoadStopsOnAMalformedOrIncompleteDealFile) {
    std::filesystem::create_directories(mDir / "Level");
    std::ofstream(mDir / "Level/5.txt") << "{\"stock\":";
    EXPECT_THROW(LevelFile::Load(5), engine::PackagedDataError);

    Level::Data deal;
    deal.Init();
    deal.stock.back() = deal.stock.front();  // one card twice, one missing
    LevelFile::Save(6, deal);
    EXPECT_THROW(LevelFile::Load(6), engine::PackagedDataError);
}

TEST_F(PackagedAssets, EveryPackagedDealLoadsWithAllCards) {
    for (int64_t id = 1; id <= 1500; id = id == 10 ? 1001 : id + 1) {
        const Level::Data deal = LevelFile::Load(id);
        ASSERT_EQ(Level::CheckDeal(deal), "") << id;
        ASSERT_TRUE(deal.talon.empty()) << id;
    }
}

TEST(LevelMake, ZeroColumnCountsBecomeOneToSevenInTheCallersArray) {
    engine::Random random(3);
    Level::TableauCounts tableau{};
    const Level::Data deal = Level::Make({0, 0, 0, 0}, tableau, random);
    EXPECT_EQ(tableau, (Level::TableauCounts{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Level::CheckDeal(deal), "");
    for (int t = 0; t < Level::TABLEAU_CNT; ++t) {
        const auto& column = deal.tableau[t];
        ASSERT_EQ(static_cast<int>(column.size()), t + 1);
        for (size_t i = 0; i < column.size(); ++i)
            EXPECT_EQ(CardCode::IsOpen(column[i]), i + 1 == column.size());
    }
    EXPECT_EQ(deal.stock.size(), 24u);
    EXPECT_TRUE(std::none_of(deal.stock.begin(), deal.stock.end(), CardCode::IsOpen));
}

TEST(LevelMake, FullFoundationsLeaveNothingToDeal) {
    engine::Random random(3);
    Level::TableauCounts tableau{};
    const Level::Data deal = Level::Make({13, 13, 13, 13}, tableau, random);
    Level::TableauCounts again{};
    EXPECT_EQ(Level::MakeRandom({13, 13, 13, 13}, again, random), deal);
    for (int f = 0; f < Level::FOUNDATION_CNT; ++f) {
        ASSERT_EQ(deal.foundation[f].size(), 13u);
        EXPECT_EQ(deal.foundation[f].front(), Up(static_cast<eSUIT_TYPE>(f + 1), 1));
        EXPECT_EQ(deal.foundation[f].back(), Up(static_cast<eSUIT_TYPE>(f + 1), 13));
    }
    for (const auto& column : deal.tableau) EXPECT_TRUE(column.empty());
    EXPECT_TRUE(deal.stock.empty());
}

TEST(LevelMake, DeeperCardsAreDrawnFromHigherNumbers) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random random(seed);
        Level::TableauCounts tableau{};
        const Level::Data deal = Level::Make({0, 0, 0, 0}, tableau, random);
        for (const auto& column : deal.tableau) {
            const int n = static_cast<int>(column.size());
            std::vector<int> numbers;
            for (int idx = 0; idx < n; ++idx) {
                EXPECT_GE(CardCode::Number(column[idx]), n - 1 - idx) << "seed " << seed;
                numbers.push_back(CardCode::Number(column[idx]));
            }
            std::sort(numbers.begin(), numbers.end());
            EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "a number twice";
        }
    }
}

TEST(LevelMake, CountsThatCannotBeFilledAreRefused) {
    engine::Random random(1);
    // Only Queens and Kings are left: no column can hold three cards of different numbers.
    Level::TableauCounts tableau{3, 0, 0, 0, 0, 0, 0};
    EXPECT_THROW(Level::Make({11, 11, 11, 11}, tableau, random), std::invalid_argument);
    tableau = {3, 0, 0, 0, 0, 0, 0};
    EXPECT_THROW(Level::MakeRandom({11, 11, 11, 11}, tableau, random), std::invalid_argument);
    tableau = {1, 0, 0, 0, 0, 0, 0};
    EXPECT_THROW(Level::Make({14, 0, 0, 0}, tableau, random), std::invalid_argument);
}

TEST(LevelMake, RandNumOverLimitPicksOnlyCardsAtOrAboveTheLimit) {
    engine::Random random(9);
    const std::vector<int> list = {Down(S, 2), Down(H, 9), Down(C, 10), Down(D, 13)};
    EXPECT_EQ(Level::GetRandNumOverLimit(14, list, random), 0);
    EXPECT_EQ(Level::GetRandNumOverLimit(1, {}, random), 0);
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int code = Level::GetRandNumOverLimit(10, list, random);
        ASSERT_GE(CardCode::Number(code), 10);
        if (std::find(seen.begin(), seen.end(), code) == seen.end()) seen.push_back(code);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST(LevelMakeRandom, GivesADealTheTesterAcceptsWithAFaceUpStock) {
    engine::Random random(11);
    for (int i = 0; i < 10; ++i) {
        Level::TableauCounts tableau{};
        int runs = 0;
        const Level::Data deal = Level::MakeRandom({0, 0, 0, 0}, tableau, random, &runs);
        ASSERT_EQ(Level::CheckDeal(deal), "");
        EXPECT_GE(runs, 1);
        EXPECT_TRUE(std::all_of(deal.stock.begin(), deal.stock.end(), CardCode::IsOpen));
        for (const auto& column : deal.tableau) {
            for (size_t c = 0; c < column.size(); ++c)
                EXPECT_EQ(CardCode::IsOpen(column[c]), c + 1 == column.size());
        }
        Level::Data played = deal;
        EXPECT_TRUE(played.IsEnableClear());
    }
}

TEST(LevelMakeRandom, TheSameSeedGivesTheSameDeal) {
    engine::Random first(42);
    engine::Random second(42);
    Level::TableauCounts a{};
    Level::TableauCounts b{};
    EXPECT_EQ(Level::ToJson(Level::MakeRandom({3, 0, 1, 0}, a, first)),
              Level::ToJson(Level::MakeRandom({3, 0, 1, 0}, b, second)));
}
