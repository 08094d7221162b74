// The goods module: counts, paying, shortages, the item table and its record.
#include <gtest/gtest.h>

#include "data/DataMgr.h"
#include "save/ModuleFixture.h"

namespace {

class ItemTest : public ModuleFixture {};

const mpz_class BEYOND_64_BITS("340282366920938463463374607431768211457");  // 2^128 + 1

}  // namespace

TEST_F(ItemTest, FreshInstallStoresSevenZeroCountsAndUses) {
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), 0);
    const std::string stored = Store().GetString(Item::SAVE_KEY());
    EXPECT_EQ(DataMgr::Decrypt(Item::SAVE_KEY(), stored),
              R"({"cnts":["0","0","0","0","0","0","0"],"uses":["0","0","0","0","0","0","0"]})");
}

TEST_F(ItemTest, GoldBeyond64BitsIsSavedAndRestoredExactly) {
    Item::AddCount(eITEM_TYPE::gold, INT(BEYOND_64_BITS), false);
    Item::AddCount(eITEM_TYPE::ruby, INT(mpz_class("-18446744073709551617")), false);
    Item::AddUseCount(eITEM_TYPE::hint, 3);
    Item::Save();
    Restart();
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold).ToBig(), BEYOND_64_BITS);
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby).ToString(), "-18446744073709551617");
    EXPECT_EQ(Item::GetUseCount(eITEM_TYPE::hint), 3);
}

TEST_F(ItemTest, StringRoundTripGivesEqualCounts) {
    for (int i = 1; i < Item::MAX_CNT; ++i)
        Item::AddCount(static_cast<eITEM_TYPE>(i), INT(i * 1000 + 1), false);
    Item::AddUseCount(eITEM_TYPE::undo, 9);
    const std::string sealed = Item::SaveDataToString();
    Item::Clear();
    Item::StringToSaveData(sealed);
    for (int i = 1; i < Item::MAX_CNT; ++i) EXPECT_EQ(Item::Get(static_cast<eITEM_TYPE>(i)), i * 1000 + 1);
    EXPECT_EQ(Item::GetUseCount(eITEM_TYPE::undo), 9);
}

TEST_F(ItemTest, CheckCountPaysOnlyWhatIsHeld) {
    std::vector<eGOODS_TYPE> redrawn;
    Item::mOnRefresh = [&](eGOODS_TYPE _type) { redrawn.push_back(_type); };
    Item::AddCount(eITEM_TYPE::ruby, INT(5), false);
    EXPECT_FALSE(Item::CheckCount(eITEM_TYPE::ruby, INT(6), true, false, false));
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), 5);
    EXPECT_TRUE(redrawn.empty());
    EXPECT_TRUE(Item::CheckCount(eITEM_TYPE::ruby, INT(5), true, false, false));
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), 0);
    EXPECT_TRUE(Item::CheckCount(eITEM_TYPE::ruby, INT(0), false, false, false)) << "nothing to pay";
    EXPECT_EQ(redrawn, (std::vector<eGOODS_TYPE>{eGOODS_TYPE::ruby, eGOODS_TYPE::ruby}));
    Restart();
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), 0) << "the paying call saved";
}

TEST_F(ItemTest, ShortageOffersTheShopOnlyForCurrencies) {
    std::vector<Item::Shortage> shown;
    Item::mOnShortage = [&](const Item::Shortage& _s) { shown.push_back(_s); };
    EXPECT_FALSE(Item::CheckCount(eITEM_TYPE::gold, INT(1), false, true, true));
    EXPECT_FALSE(Item::CheckCount(eITEM_TYPE::hint, INT(1), false, true, true));
    EXPECT_FALSE(Item::CheckCount(eITEM_TYPE::ticket, INT(1), false, true, false));
    EXPECT_FALSE(Item::CheckCount(eITEM_TYPE::undo, INT(1), false, false, true)) << "no popup asked";
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].textId, 223);
    EXPECT_TRUE(shown[0].offerShop);
    EXPECT_EQ(shown[0].shopTab, eGOODS_TYPE::gold);
    EXPECT_EQ(shown[1].textId, 227);
    EXPECT_FALSE(shown[1].offerShop);
    EXPECT_EQ(shown[2].textId, 225);
    EXPECT_FALSE(shown[2].offerShop);
}

TEST_F(ItemTest, OnlyGoldGainsRaiseTheRichAchievement) {
    const INT before = Achievement::GetProgress(eACHIEVEMENT_TYPE::rich);
    Item::AddCount(eITEM_TYPE::gold, INT(250), false);
    Item::AddCount(eITEM_TYPE::gold, INT(-100), false);
    Item::AddCount(eITEM_TYPE::ruby, INT(40), false);
    EXPECT_EQ(Achievement::GetProgress(eACHIEVEMENT_TYPE::rich), before + 250);
    Restart();
    EXPECT_EQ(Achievement::GetProgress(eACHIEVEMENT_TYPE::rich), before + 250)
        << "the achievement record was saved";
}

TEST_F(ItemTest, TableRowsComeBackUnmasked) {
    const auto hint = Item::GetBook(eITEM_TYPE::hint);
    EXPECT_EQ(hint.id, "hint");
    EXPECT_EQ(hint.name_id, 1105);
    EXPECT_EQ(hint.gain_cnt, 3);
    EXPECT_EQ(hint.price, 15);
    for (auto type : {eITEM_TYPE::shuffle, eITEM_TYPE::undo}) {
        EXPECT_GT(Item::GetBook(type).price, 0);
        EXPECT_GT(Item::GetBook(type).gain_cnt, 0);
    }
    const auto none = Item::GetBook(eITEM_TYPE::gold);
    EXPECT_EQ(none.id, "");
    EXPECT_EQ(none.price, 0);
    Item::ClearBook();
    EXPECT_EQ(Item::GetBook(eITEM_TYPE::hint).price, 15) << "read again after ClearBook";
}

TEST_F(ItemTest, ShortOrDamagedRecordsReadSafely) {
    Store().SetString(Item::SAVE_KEY(),
                      DataMgr::Encrypt(Item::SAVE_KEY(), R"({"cnts":["0"," 12 "],"uses":[]})"));
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), 12) << "blanks trimmed, missing entries zero";
    EXPECT_EQ(Item::Get(eITEM_TYPE::undo), 0);

    Restart();
    const std::string damaged = DataMgr::Encrypt(Item::SAVE_KEY(), R"({"cnts":["0","5","1e-3"],"uses":[]})");
    Store().SetString(Item::SAVE_KEY(), damaged);
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), 0) << "one bad number: the record counts as damaged";
    Item::Save();
    EXPECT_EQ(Store().GetString(Item::SAVE_KEY() + ".quarantine"), damaged);
}
