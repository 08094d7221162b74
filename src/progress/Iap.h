// The goods catalog: offers of gold, rubies and tickets for rubies or a rewarded video.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/ItemType.h"

enum class eIAP_TYPE : uint8_t { none = 0, gold = 1, ruby = 2, ticket = 3 };

class Iap {
public:
    static constexpr const char* FILE_NAME = "iap";

    struct Book {
        uint8_t id = 0;
        std::string gain_item_type;
        int32_t gain_cnt = 0;
        int32_t bonus = 0;  // percentage shown on the offer; the amount given is gain_cnt alone
        int32_t price = 0;  // rubies; 0 or less is free for a rewarded video
        eIAP_TYPE eiap_type = eIAP_TYPE::none;
        static std::array<CSVColumn<Book>, 5> CSVColumns();
        bool IsFree() const { return price <= 0; }
        eITEM_TYPE ItemType() const { return static_cast<eITEM_TYPE>(eiap_type); }
    };

    static std::vector<int> GetList(eIAP_TYPE _iapType);
    static Book GetBook(int _id);
    static int MAX_BOOK_CNT();
    static void ClearBook();

private:
    static const std::vector<Book>& Books();

    static inline std::vector<Book> mBooks;
    static inline int32_t mEncryptKey = 0;
};
