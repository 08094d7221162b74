// The townsfolk: who has come to town, their lines, and the normal and special missions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/JsonHelper.h"
#include "save/SaveRecord.h"

enum class eNPC_OPEN_TYPE : uint8_t { none = 0, building, build, win, win_streak, collect, rich, max };

class Npc final : public SaveRecord<Npc> {
public:
    static constexpr const char* RECORD = "npc";
    static constexpr const char* FILE_NAME = "npc";
    // Running time of the normal and the special mission.
    static constexpr std::array<int, 2> ARR_MISSION_COOLTIME_SEC = {1800, 3600};
    // Gifts of a normal mission by its kind (1 gold, 2 ruby, 3 ticket).
    static constexpr std::array<int, 4> MISSION_GIFT_CNT = {0, 100, 5, 1};
    static constexpr int OPEN_NONE = 0;
    static constexpr int OPEN_MET = 1;      // condition met, arrival not shown yet
    static constexpr int OPEN_ARRIVED = 2;  // in town

    struct Book {
        int32_t id = 0;
        int32_t type = 0;  // 0 ordinary (normal missions), 1 special (special missions)
        int32_t name_id = 0;
        std::string open_type;
        int32_t open_goal = 0;
        int32_t game_script = 0;
        int32_t build_script = 0;
        int32_t town_script = 0;
        eNPC_OPEN_TYPE eopen_type = eNPC_OPEN_TYPE::none;
        static std::array<CSVColumn<Book>, 8> CSVColumns();
    };

    struct Mission {
        int32_t id = 0;
        int64_t ticks = 0;
        int32_t mission = 0;  // gift kind, the eITEM_TYPE value 1..3
        int32_t status = 0;   // 1: the special mission's deal was accepted
        JSON_RECORD(Mission, id, ticks, mission, status)
    };

    struct Data {
        std::vector<int32_t> open_status;
        std::vector<Mission> missions;
        JSON_RECORD(Data, open_status, missions)
    };

    static int GetOpenStatus(int _id);
    static void SetOpenStatus(int _id, int _status);
    static std::vector<int> GetOpenList(int _type);
    static void CheckMission();
    static void StartMission(int _type);
    static int GetOwnerMission(int _type);
    static int GetMission(int _type);
    static int GetMissionStatus(int _type);
    static void SetMissionStatus(int _type, int _status);
    static int GetMissionRemainTime(int _type);
    // A townsperson and one of its card-table lines, in turn; 0 when nobody speaks.
    static int GetInGameScript(std::string& _text);
    static std::vector<std::string> GetTownScripts(const Book& _book);
    static std::string GetName(int _id);

    static Book GetBook(int _id);
    static int MAX_BOOK_CNT();
    static void ClearBook();

    static void OnSetUp() { mInGameScriptIndex = 0; }
    static void Clear();
    static std::string SaveDataToString();
    static void StringToSaveData(std::string_view _src);

private:
    static const std::vector<Book>& Books();
    static const Book* FindBook(int _id);
    static bool ValidType(int _type) { return _type == 0 || _type == 1; }

    static inline std::vector<Book> mBooks;
    static inline int32_t mEncryptKey = 0;
    static inline Data mData;
    static inline int mInGameScriptIndex = 0;
};
