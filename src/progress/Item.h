// The player's goods: gold, rubies, tickets and the table items, their use counts, and the item table.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/ItemType.h"
#include "data/JsonHelper.h"
#include "save/INT.h"
#include "save/SaveRecord.h"

class Item final : public SaveRecord<Item> {
public:
    static constexpr const char* RECORD = "item";
    static constexpr const char* FILE_NAME = "item";
    static constexpr int MAX_CNT = static_cast<int>(eITEM_TYPE::max);
    // Text ids of the shortage messages: 223 gold ... 228 undo; 20002 asks whether to open the shop.
    static constexpr int32_t SHORTAGE_TEXT_ID = 223;
    static constexpr int32_t SHOP_QUESTION_TEXT_ID = 20002;

    // One row of the item table; gain_cnt and price are held masked in the cache.
    struct Book {
        std::string id;
        int32_t name_id = 0;
        int32_t desc_id = 0;
        int32_t gain_cnt = 0;
        int32_t price = 0;
        static std::array<CSVColumn<Book>, 5> CSVColumns();
    };

    // The saved state: the decimal text of every count, indexed by kind.
    struct Data {
        std::vector<std::string> cnts;
        std::vector<std::string> uses;
        JSON_RECORD(Data, cnts, uses)
    };

    // What the shortage message of a kind says and offers.
    struct Shortage {
        int32_t textId = 0;
        bool offerShop = false;  // a yes/no popup whose yes opens the goods shop on shopTab
        eGOODS_TYPE shopTab = eGOODS_TYPE::none;
    };

    static INT Get(eITEM_TYPE _itemType);
    // Adds _a (negative to spend) without any check; does not save. A gain of gold also raises
    // the rich achievement and saves that record.
    static void AddCount(eITEM_TYPE _itemType, const INT& _a, bool _refresh);
    // Pays _a units if they are held; otherwise changes nothing and, if _popup, tells the player.
    static bool CheckCount(eITEM_TYPE _itemType, const INT& _a, bool _save, bool _popup, bool _shop);
    static void ShowPopupShortage(eITEM_TYPE _itemType, bool _shop);
    static Shortage GetShortage(eITEM_TYPE _itemType, bool _shop);
    static mpz_class GetUseCount(eITEM_TYPE _itemType);
    static void AddUseCount(eITEM_TYPE _itemType, int32_t _a);
    // The row of a kind, unmasked; a row with no id and zeros for a kind the table lacks.
    static Book GetBook(eITEM_TYPE _itemType);
    static void ClearBook();

    static void Clear();
    static std::string SaveDataToString();
    static void StringToSaveData(std::string_view _src);
    static void OnSetUp();

    // The currency bar redraws a currency through this when AddCount is asked to refresh.
    static inline std::function<void(eGOODS_TYPE)> mOnRefresh;
    // The popup layer shows shortage messages through this.
    static inline std::function<void(const Shortage&)> mOnShortage;

private:
    static void LoadBooks();
    static size_t Index(eITEM_TYPE _itemType);

    static inline std::array<INT, MAX_CNT> mCnts{};
    static inline std::array<INT, MAX_CNT> mUses{};
    static inline std::map<eITEM_TYPE, Book> mBooks;
    static inline int32_t mEncryptKey = 0;
};
