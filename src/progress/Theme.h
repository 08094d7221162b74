// Card and board themes: the theme table, ownership, the themes in use and the card numeral colours.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/JsonHelper.h"
#include "save/SaveRecord.h"

enum class eTHEME_TYPE : uint8_t { none = 0, card, board, max };
enum class eTHEME_OPEN_TYPE : uint8_t { none = 0, win, win_streak, collect, build, max };

class Theme final : public SaveRecord<Theme> {
public:
    static constexpr const char* RECORD = "theme";
    static constexpr const char* FILE_NAME = "theme";
    static constexpr int DEFAULT_CARD_ID = 1;
    static constexpr int BOARD_THEME_START_ID = 101;
    static constexpr int STATUS_NONE = 0;
    static constexpr int STATUS_OWNED = 1;
    static constexpr int STATUS_USED = 2;

    struct Color {
        float r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Color&) const = default;
    };
    // Two per card theme: index 2 × (id − 1) for hearts and diamonds, the next for spades and clubs.
    static const std::array<Color, 12> CARD_COLORS;

    struct Book {
        int32_t id = 0;
        std::string type;
        int32_t name_id = 0;
        int32_t desc_id = 0;
        std::string open_type;
        int32_t goal = 0;
        int32_t cost_ruby = 0;
        eTHEME_TYPE etheme = eTHEME_TYPE::none;
        eTHEME_OPEN_TYPE etheme_open = eTHEME_OPEN_TYPE::none;
        static std::array<CSVColumn<Book>, 7> CSVColumns();
    };

    struct Data {
        int32_t id = 0;
        int32_t status = 0;
        JSON_RECORD(Data, id, status)
    };

    static int Card();
    static void SetCard(int _id);
    static int Board();
    static void SetBoard(int _id);
    static void SetUsed(int _id, bool _b);
    static bool IsOpen(int _id);
    static void SetOpen(int _id, bool _b);
    static std::vector<int> GetList(eTHEME_TYPE _themeType);
    // _color 0 for the red suits, 1 for the black ones.
    static Color GetCardColor(int _theme, int _color);
    static int64_t GetProgress(int _id);
    static bool IsCompleteUnlockCondition(int _id);
    static int GetCompleteUnolockID();

    static Book GetBook(int _id);
    static int MAX_BOOK_CNT();
    static void ClearBook();

    static void Clear();
    static std::string SaveDataToString();
    static void StringToSaveData(std::string_view _src);

private:
    static const Book* FindBook(int _id);
    static Data* FindData(int _id);
    static int InUse(bool _board);

    static inline std::map<int, Book> mBooks;
    static inline std::vector<int> mBookOrder;
    static inline std::vector<Data> mDatas;
    static inline int32_t mEncryptKey = 0;
};
