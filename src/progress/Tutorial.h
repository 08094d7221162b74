// The tutorial's table of step texts and which of its ten sequences the player has completed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/JsonHelper.h"
#include "save/SaveRecord.h"

enum class eTUTORIAL_TYPE : uint8_t {
    none = 0,
    prologue,
    how_to_play,
    game_result,
    build,
    build_complete,
    collect,
    npc_normal,
    npc_special,
    theme,
    build_all,
    max
};

class Tutorial final : public SaveRecord<Tutorial> {
public:
    static constexpr const char* RECORD = "tutorial";
    static constexpr const char* FILE_NAME = "tutorial";
    static constexpr int MAX_CNT = static_cast<int>(eTUTORIAL_TYPE::max);

    struct Book {
        std::string type;
        uint8_t step = 0;
        int32_t npc = 0;
        int32_t description = 0;
        eTUTORIAL_TYPE etype = eTUTORIAL_TYPE::none;
        static std::array<CSVColumn<Book>, 4> CSVColumns();
    };

    struct Data {
        std::vector<bool> is_completes;
        JSON_RECORD(Data, is_completes)
    };

    // The stored flag, after catching up the building sequences the player has already done.
    static bool IsComplete(eTUTORIAL_TYPE _type);
    static void SetComplete(eTUTORIAL_TYPE _type, bool _b);
    // The row of that step, or an empty row (etype none).
    static Book GetBook(eTUTORIAL_TYPE _type, int _step);
    static void GetTitleDescription(eTUTORIAL_TYPE _type, int _step, int& _npc, std::string& _title,
                                    std::string& _description);
    static int MAX_BOOK_CNT();
    static void ClearBook();

    static void Clear();
    static std::string SaveDataToString();
    static void StringToSaveData(std::string_view _src);

private:
    static const std::map<eTUTORIAL_TYPE, std::vector<Book>>& Books();

    static inline std::map<eTUTORIAL_TYPE, std::vector<Book>> mBooks;
    static inline Data mData;
};
