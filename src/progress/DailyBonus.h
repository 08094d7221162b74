// The seven-day daily bonus calendar: the gift of each day of the week of play.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/ItemType.h"

class DailyBonus {
public:
    static constexpr const char* FILE_NAME = "daily_bonus";
    static constexpr int DAYS_PER_WEEK = 7;

    struct Book {
        int32_t day = 0;
        std::string reward;  // item string
        static std::array<CSVColumn<Book>, 2> CSVColumns();
    };

    // Clears _rewards and fills it with the gift of row _id (1..7).
    static void GetRewardInfo(int _id, std::map<eITEM_TYPE, int32_t>& _rewards);
    // Today's row: (day − 1) mod 7 + 1 for the profile's day counter (day 8 is day 1 again).
    static int GetTodayId(int _userDay);
    static int MAX_BOOK_CNT();
    static void ClearBook();

private:
    static const std::vector<Book>& Books();

    static inline std::vector<Book> mBooks;
};
