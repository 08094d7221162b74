// The three daily reward chests of the stage strip: their weighted contents.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/ItemType.h"

class StageReward {
public:
    static constexpr const char* FILE_NAME = "stage_reward";

    struct Book {
        int32_t order = 0;
        std::string type;
        int32_t value = 0;
        int32_t chance = 0;
        eITEM_TYPE item_type = eITEM_TYPE::none;
        static std::array<CSVColumn<Book>, 4> CSVColumns();
    };

    // One row of chest _order by weight (gold 0 when the chest has no rows).
    static void GetRandomReward(int _order, eITEM_TYPE& _itemType, int32_t& _value);
    // The same with the draw given: r from 1 to the chest's total weight.
    static void GetReward(int _order, int _r, eITEM_TYPE& _itemType, int32_t& _value);
    static int GetTotalChance(int _order);
    // The rows of chest _order, unmasked.
    static std::vector<Book> GetBooks(int _order);
    static void ClearBook();

private:
    static const std::map<int, std::vector<Book>>& Books();

    static inline std::map<int, std::vector<Book>> mBooks;
    static inline int32_t mEncryptKey = 0;
};
