// The town's houses and decorations: the building table, each building's life and its timers.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/ItemType.h"
#include "data/JsonHelper.h"
#include "save/INT.h"
#include "save/SaveRecord.h"

enum class eBUILDING_TYPE : uint8_t { none = 0, house, deco, max };

enum class eBUILDING_STATUS : uint8_t {
    none = 0,
    not_for_sale = 0,
    for_sale = 1,
    build = 2,
    build_complete = 3,
    ready = 4,
    gathering = 5,
    gathering_complete = 6,
    max = 7,
};

class Building final : public SaveRecord<Building> {
public:
    static constexpr const char* RECORD = "building";
    static constexpr const char* FILE_NAME = "building";
    static constexpr int DECO_START_ID = 101;
    static constexpr int DECO_LAST_ID = 132;
    // Ids up to this are houses.
    static constexpr int LAST_HOUSE_ID = 100;

    struct Book {
        int32_t id = 0;
        std::string type;
        int32_t name_id = 0;
        int32_t need_building = 0;
        int32_t build_time = 0;
        int32_t build_gold = 0;
        int32_t build_ticket = 0;
        int32_t collect_time = 0;
        int32_t collect_gold = 0;
        int32_t collect_time_decrease = 0;
        int32_t collect_gold_increase = 0;
        int32_t stage_gold_factor = 0;
        eBUILDING_TYPE etype = eBUILDING_TYPE::none;
        static std::array<CSVColumn<Book>, 12> CSVColumns();
    };

    struct Data {
        int32_t id = 0;
        eBUILDING_STATUS status = eBUILDING_STATUS::none;
        int64_t ticks = 0;  // local clock when the current build or production timer started
        JSON_RECORD(Data, id, status, ticks)
    };

    static Book GetBook(int _id);
    static int MAX_BOOK_CNT();
    // Every building id in table order.
    static std::vector<int> GetIds();
    static void ClearBook();

    // The stored status, after the time-driven step of the state machine (which the next call reports).
    static eBUILDING_STATUS GetStatus(int _id);
    static void SetStatus(int _id, eBUILDING_STATUS _status);
    static void StartBuild(int _id);
    static void StartCollect(int _id);
    static int GetElapsedTime(int _id);
    static int GetCollectTime(int _id);
    static int GetCollectGold(int _id);
    // Credits one cycle's gold and starts the next cycle. The caller saves the gold and this record in
    // one commit (SaveTogether<Item, Building>), so a kill cannot leave the gold paid and the house full.
    static int FinishCollect(int _id);
    static INT GetCollectTotalGold(int& _cnt);
    static void FinishCollectAll();
    static int GetHaveCount(eBUILDING_TYPE _type);
    static INT GetTotalCollectGoldPerHour();
    static int GetBuildCompleteRuby(const Book& _book);
    static int GetStageRewardFactor(eITEM_TYPE _itemType);

    static int TOTAL_COLLECT_TIME_DECREASE() { return mTotalCollectTimeDecrease; }
    static int TOTAL_COLLECT_GOLD_INCREASE() { return mTotalCollectGoldIncrease; }

    static void Clear();
    static std::string SaveDataToString();
    static void StringToSaveData(std::string_view _src);

private:
    static const Book* FindBook(int _id);  // masked row
    static Data* FindData(int _id);
    static void RefreshDecoTotals();
    static int Unmask(int32_t _v) { return _v ^ mEncryptKey; }

    static inline std::map<int, Book> mBooks;
    static inline std::vector<int> mBookOrder;
    static inline std::vector<Data> mDatas;
    static inline std::map<int, size_t> mDataIndex;
    static inline int mTotalCollectTimeDecrease = 0;
    static inline int mTotalCollectGoldIncrease = 0;
    static inline int32_t mEncryptKey = 0;
};
