// The daily quests: four drawn each day (win, collect, one table item, all-clear) and their record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/ItemType.h"
#include "data/JsonHelper.h"
#include "save/INT.h"
#include "save/SaveRecord.h"

enum class eQUEST_TYPE : uint8_t { none = 0, win, collect, shuffle, hint, undo, all_clear, max };

class Quest final : public SaveRecord<Quest> {
public:
    static constexpr const char* RECORD = "quest";
    static constexpr const char* FILE_NAME = "quest";
    static constexpr const char* NEW_QUEST_KEY = "is_new_quest";
    static constexpr int MAX_DISPLAY_COUNT = 4;

    struct Book {
        int32_t id = 0;
        std::string type;
        int32_t name_id = 0;
        int32_t desc_id = 0;
        int32_t goal = 0;
        std::string reward_type;
        int32_t reward_cnt = 0;
        eQUEST_TYPE etype = eQUEST_TYPE::none;
        eITEM_TYPE ereward_type = eITEM_TYPE::none;
        static std::array<CSVColumn<Book>, 7> CSVColumns();
    };

    // One slot: row id (0 = never drawn), progress, status 0 running, 1 reward waiting, 2 taken.
    struct Data {
        int32_t id = 0;
        int32_t progress = 0;
        int32_t status = 0;
        JSON_RECORD(Data, id, progress, status)
    };

    struct SaveData {
        std::string total_clear;
        std::vector<Data> items;
        JSON_RECORD(SaveData, total_clear, items)
    };

    static void Reset();
    static void AddProgress(eQUEST_TYPE _type, int _a);
    static Data Get(int _idx);
    static int GetGoal(int _idx);
    static int GetProgress(int _idx);
    static bool IsComplete(int _idx);
    static bool IsReward(int _idx);
    static void SetRewardStatus(int _idx, int _status);
    static void GetRewardInfo(int _idx, eITEM_TYPE& _itemType, int32_t& _itemCnt);
    static void CheckReadyToReward();
    static int GetResetRemainTime();
    static std::string GetDescription(int _idx);

    static INT TotalClear();
    static bool IsReadyToReward();
    static bool IsNewQuest();
    static void SetIsNewQuest(bool _b);

    static Book GetBook(int _id);
    static int MAX_BOOK_CNT();
    static void ClearBook();

    static void OnSetUp();
    static void Clear();
    static std::string SaveDataToString();
    static void StringToSaveData(std::string_view _src);
    static void Save();

private:
    static const std::vector<Book>& Books();
    static const Book* SlotBook(int _idx);
    static void SetProgress(int _idx, int _a);

    static inline std::vector<Book> mBooks;
    static inline int32_t mEncryptKey = 0;
    static inline SaveData mData;
    static inline INT mTotalClear;
    static inline bool mIsReadyToReward = false;
};
