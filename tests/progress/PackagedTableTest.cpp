// The packaged economy tables as the build sealed them: references, ranges and the shape the rules need.
#include <set>

#include "ProgressFixture.h"
#include "data/DataMgr.h"
#include "data/Localize.h"

namespace {

class PackagedTableTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        const std::string table = DataMgr::LoadFile(Localize::FILE_NAME);
        ASSERT_FALSE(table.empty()) << "the localization table is not packaged";
        for (int column = 1; column <= static_cast<int>(Localize::ARR_LANGUAGE.size()); ++column) {
            mTexts.push_back(Localize::ParseTable(table, column));
        }
        for (const char* name :
             {Building::FILE_NAME, Quest::FILE_NAME, Achievement::FILE_NAME, Npc::FILE_NAME, Theme::FILE_NAME,
              StageReward::FILE_NAME, DailyBonus::FILE_NAME, Iap::FILE_NAME}) {
            ASSERT_FALSE(DataMgr::LoadFile(name).empty()) << name << " is not packaged or its seal fails";
        }
    }

    // Every language has a text for the id.
    void ExpectText(int32_t _id, const std::string& _where) {
        for (size_t lang = 0; lang < mTexts.size(); ++lang) {
            const auto it = mTexts[lang].find(_id);
            EXPECT_TRUE(it != mTexts[lang].end() && !it->second.empty())
                << _where << ": text " << _id << " missing in " << Localize::ARR_CODE[lang];
        }
    }

    std::vector<std::map<int32_t, std::string>> mTexts;
};

TEST_F(PackagedTableTest, BuildingsFormOneChainAlongTheTown) {
    const auto ids = Building::GetIds();
    ASSERT_EQ(ids.size(), 64u);
    std::set<int> seen;
    int houses = 0, decos = 0;
    for (int id : ids) {
        const auto book = Building::GetBook(id);
        const std::string where = "building " + std::to_string(id);
        if (id <= Building::LAST_HOUSE_ID) {
            ++houses;
            EXPECT_TRUE(id >= 1 && id <= 32) << where;
            EXPECT_EQ(book.etype, eBUILDING_TYPE::house) << where;
            EXPECT_GT(book.collect_time, 0) << where;
            EXPECT_GT(book.collect_gold, 0) << where;
            EXPECT_GE(book.stage_gold_factor, 1) << where;
        } else {
            ++decos;
            EXPECT_TRUE(id >= Building::DECO_START_ID && id <= Building::DECO_LAST_ID) << where;
            EXPECT_EQ(book.etype, eBUILDING_TYPE::deco) << where;
            EXPECT_EQ(book.collect_time, 0) << where;
            EXPECT_GE(book.collect_time_decrease + book.collect_gold_increase, 1) << where;
        }
        EXPECT_GE(book.build_time, 1) << where;
        EXPECT_GE(book.build_gold, 0) << where;
        EXPECT_GE(book.build_ticket, 0) << where;
        if (book.need_building >= 1) {
            EXPECT_TRUE(seen.count(book.need_building))
                << where << " needs " << book.need_building << ", which is not earlier in the chain";
        } else {
            EXPECT_EQ(id, ids.front()) << where << " is offered from the start";
        }
        ExpectText(book.name_id, where);
        seen.insert(id);
    }
    EXPECT_EQ(houses, 32);
    EXPECT_EQ(decos, 32);
    EXPECT_EQ(ids.back(), Building::DECO_LAST_ID) << "the last decoration completes the town";
    EXPECT_EQ(Building::GetBook(1).build_ticket, 1) << "a first stage pays the first house";
    EXPECT_LE(Building::GetBook(1).build_gold, 210);
}

TEST_F(PackagedTableTest, QuestsHoldEveryTypeTheDailyDrawNeeds) {
    std::set<eQUEST_TYPE> types;
    for (int id = 1; id <= Quest::MAX_BOOK_CNT(); ++id) {
        const auto book = Quest::GetBook(id);
        const std::string where = "quest " + std::to_string(id);
        EXPECT_EQ(book.id, id) << "rows are found by position";
        EXPECT_GT(book.goal, 0) << where;
        EXPECT_GT(book.reward_cnt, 0) << where;
        EXPECT_NE(book.ereward_type, eITEM_TYPE::none) << where;
        ExpectText(book.name_id, where);
        ExpectText(book.desc_id, where);
        types.insert(book.etype);
        if (book.etype == eQUEST_TYPE::all_clear) {
            EXPECT_LE(book.goal, 3) << "three quests count towards it";
        }
    }
    for (int t = 1; t < static_cast<int>(eQUEST_TYPE::max); ++t) {
        EXPECT_TRUE(types.count(static_cast<eQUEST_TYPE>(t))) << "no quest of type " << t;
    }
}

TEST_F(PackagedTableTest, AchievementGoalsMatchTheGameServicesTiers) {
    const std::map<eACHIEVEMENT_TYPE, std::vector<int64_t>> goals = {
        {eACHIEVEMENT_TYPE::win, {10, 100, 300, 500, 1000, 3000}},
        {eACHIEVEMENT_TYPE::win_streak, {10, 30, 50, 100, 500, 1000}},
        {eACHIEVEMENT_TYPE::collect, {10, 50, 100, 300, 500, 1000}},
        {eACHIEVEMENT_TYPE::build, {5, 10, 20, 30, 50, 64}},
        {eACHIEVEMENT_TYPE::rich, {1000, 10000, 100000, 1000000, 10000000, 100000000}}};
    std::map<eACHIEVEMENT_TYPE, std::vector<int64_t>> found;
    for (int id = 1; id <= Achievement::MAX_BOOK_CNT(); ++id) {
        const auto book = Achievement::GetBook(id);
        const std::string where = "achievement " + std::to_string(id);
        EXPECT_EQ(book.id, id) << where;
        found[book.etype].push_back(book.goal);
        EXPECT_EQ(book.order, found[book.etype].size()) << where;
        EXPECT_GT(book.reward_cnt, 0) << where;
        ExpectText(book.name_id, where);
        ExpectText(book.desc_id, where);
    }
    EXPECT_EQ(found, goals);
}

TEST_F(PackagedTableTest, TownsfolkAreTheResidentsAndTheSpecialGuests) {
    ASSERT_EQ(Npc::MAX_BOOK_CNT(), 40);
    for (int id = 1; id <= 40; ++id) {
        const auto book = Npc::GetBook(id);
        const std::string where = "townsperson " + std::to_string(id);
        EXPECT_EQ(book.id, id) << where;
        if (id <= 32) {
            EXPECT_EQ(book.type, 0) << where;
            EXPECT_EQ(book.eopen_type, eNPC_OPEN_TYPE::building) << where;
            EXPECT_EQ(book.open_goal, id) << where << " lives in house " << id;
        } else {
            EXPECT_EQ(book.type, 1) << where;
            EXPECT_GE(static_cast<int>(book.eopen_type), static_cast<int>(eNPC_OPEN_TYPE::build)) << where;
            EXPECT_GT(book.open_goal, 0) << where;
        }
        for (int32_t text : {book.name_id, book.game_script, book.town_script}) ExpectText(text, where);
        if (book.build_script > 0) ExpectText(book.build_script, where);
    }
}

TEST_F(PackagedTableTest, ThemesStayWithinTheNumeralColoursAndHaveTheirDefaults) {
    const auto cards = Theme::GetList(eTHEME_TYPE::card);
    const auto boards = Theme::GetList(eTHEME_TYPE::board);
    EXPECT_EQ(cards.size(), 6u);
    EXPECT_GE(boards.size(), 4u);
    EXPECT_EQ(cards.front(), Theme::DEFAULT_CARD_ID);
    EXPECT_EQ(boards.front(), Theme::BOARD_THEME_START_ID);
    for (int id : cards) {
        EXPECT_TRUE(id >= 1 && 2 * id <= static_cast<int>(Theme::CARD_COLORS.size())) << "card theme " << id;
    }
    for (int id : boards) EXPECT_GE(id, Theme::BOARD_THEME_START_ID);
    std::vector<int> all = cards;
    all.insert(all.end(), boards.begin(), boards.end());
    for (int id : all) {
        const auto book = Theme::GetBook(id);
        const std::string where = "theme " + std::to_string(id);
        ExpectText(book.name_id, where);
        const bool isDefault = id == Theme::DEFAULT_CARD_ID || id == Theme::BOARD_THEME_START_ID;
        if (isDefault) continue;
        EXPECT_NE(book.etheme_open, eTHEME_OPEN_TYPE::none) << where;
        EXPECT_GT(book.goal, 0) << where;
        EXPECT_GT(book.cost_ruby, 0) << where;
        ExpectText(book.desc_id, where);
    }
}

TEST_F(PackagedTableTest, ChestsGiftsAndOffersAreComplete) {
    for (int order = 1; order <= 3; ++order) {
        const auto rows = StageReward::GetBooks(order);
        EXPECT_FALSE(rows.empty()) << "chest " << order << " has no rows";
        for (const auto& row : rows) {
            EXPECT_GT(row.chance, 0) << "chest " << order;
            EXPECT_GT(row.value, 0) << "chest " << order;
        }
    }
    ASSERT_EQ(DailyBonus::MAX_BOOK_CNT(), DailyBonus::DAYS_PER_WEEK);
    for (int day = 1; day <= DailyBonus::DAYS_PER_WEEK; ++day) {
        std::map<eITEM_TYPE, int32_t> gift;
        DailyBonus::GetRewardInfo(day, gift);
        EXPECT_EQ(gift.size() == 1 || (day == 7 && gift.size() <= 3), true) << "day " << day;
        for (const auto& [type, count] : gift) EXPECT_GT(count, 0) << "day " << day;
    }
    for (int id = 1; id <= Iap::MAX_BOOK_CNT(); ++id) {
        const auto book = Iap::GetBook(id);
        EXPECT_EQ(book.id, id);
        EXPECT_GT(book.gain_cnt, 0) << "offer " << id;
        EXPECT_TRUE(book.bonus >= 0 && book.bonus < 100) << "offer " << id;
    }
}

}  // namespace
