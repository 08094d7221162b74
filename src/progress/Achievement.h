// Lifetime achievements: five lines of tiers with shared progress, rewards and their saved state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/ItemType.h"
#include "data/JsonHelper.h"
#include "progress/AchievementType.h"
#include "save/INT.h"
#include "save/SaveRecord.h"

class Achievement final : public SaveRecord<Achievement> {
public:
    static constexpr const char* RECORD = "achievement";
    static constexpr const char* FILE_NAME = "achievement";
    static constexpr int MAX_CNT = 5;

    struct Book {
        uint8_t id = 0;
        std::string type;
        uint8_t order = 0;
        int32_t name_id = 0;
        int32_t desc_id = 0;
        int64_t goal = 0;
        std::string reward_type;
        int32_t reward_cnt = 0;
        eACHIEVEMENT_TYPE etype = eACHIEVEMENT_TYPE::none;
        eITEM_TYPE ereward_type = eITEM_TYPE::none;
        static std::array<CSVColumn<Book>, 8> CSVColumns();
    };

    // One line: its current tier (row id), progress as text (filled when saving), status
    // 0 running, 1 reward waiting, 2 last tier's reward taken.
    struct Data {
        int32_t id = 0;
        std::string progress;
        int32_t status = 0;
        JSON_RECORD(Data, id, progress, status)
    };

    static const std::array<std::string, 11> ARR_STR_ROMA_NUM;

    static INT GetProgress(eACHIEVEMENT_TYPE _type);
    static int64_t GetGoal(eACHIEVEMENT_TYPE _type);
    static void SetProgress(eACHIEVEMENT_TYPE _type, const INT& _a);
    static void AddProgress(eACHIEVEMENT_TYPE _type, const INT& _a);
    static bool IsComplete(eACHIEVEMENT_TYPE _type);
    static bool IsReward(eACHIEVEMENT_TYPE _type);
    static void AddGoal(eACHIEVEMENT_TYPE _type);
    static void CheckReadyToReward();
    static bool IsReadyToReward();
    // "III. Name": the tier numeral and the line's name.
    static std::string GetName(eACHIEVEMENT_TYPE _type);
    // The description with the goal filled in (gold as big-number text).
    static std::string GetDescription(eACHIEVEMENT_TYPE _type);
    static void GetRewardInfo(eACHIEVEMENT_TYPE _type, eITEM_TYPE& _itemType, int32_t& _itemCnt);
    static int GetTotalCompleteCount();
    static int MAX_BOOK_CNT();
    static Data Get(int _idx);
    static std::array<Data, MAX_CNT> GetList();
    static Book GetBook(int _id);
    static void ClearBook();

    static void OnSetUp() { mIsReadyToReward = false; }
    static void Clear();
    static std::string SaveDataToString();
    static void StringToSaveData(std::string_view _src);

private:
    static const std::vector<Book>& Books();
    static const Book& CurrentBook(eACHIEVEMENT_TYPE _type);
    static int Index(eACHIEVEMENT_TYPE _type);

    static inline std::vector<Book> mBooks;
    static inline int32_t mEncryptKey = 0;
    static std::array<Data, MAX_CNT> mDatas;
    static inline std::array<INT, MAX_CNT> mProgress{};
    static inline bool mIsReadyToReward = false;
};
