// The reward chests' weighted draw.
#include "progress/StageReward.h"

#include "data/DataMgr.h"
#include "engine/Random.h"
#include "progress/EnumName.h"

std::array<CSVColumn<StageReward::Book>, 4> StageReward::Book::CSVColumns() {
    return {CSVColumn<Book>{"order", &Book::order},
            {"type", &Book::type},
            {"value", &Book::value},
            {"chance", &Book::chance}};
}

const std::map<int, std::vector<StageReward::Book>>& StageReward::Books() {
    if (mBooks.empty()) {
        mEncryptKey = NewTableMaskKey();
        const auto rows = CSVReader::MakeList<Book>(DataMgr::LoadFile(FILE_NAME), 1, FILE_NAME);
        for (size_t i = 0; i < rows.size(); ++i) {
            Book row = rows[i];
            const auto type = ItemTypeFromName(row.type);
            if (!type)
                engine::FailPackagedData(FILE_NAME, static_cast<int>(i) + 3, "type names no goods kind");
            row.item_type = *type;
            row.value ^= mEncryptKey;
            mBooks[row.order].push_back(row);
        }
    }
    return mBooks;
}

int StageReward::GetTotalChance(int _order) {
    const auto& books = Books();
    const auto it = books.find(_order);
    int total = 0;
    if (it != books.end()) {
        for (const Book& book : it->second) total += book.chance;
    }
    return total;
}

void StageReward::GetReward(int _order, int _r, eITEM_TYPE& _itemType, int32_t& _value) {
    _itemType = eITEM_TYPE::gold;
    _value = 0;
    const auto& books = Books();
    const auto it = books.find(_order);
    if (it == books.end() || it->second.empty()) return;
    int sum = 0;
    for (const Book& book : it->second) {
        sum += book.chance;
        if (sum >= _r) {
            _itemType = book.item_type;
            _value = book.value ^ mEncryptKey;
            return;
        }
    }
}

void StageReward::GetRandomReward(int _order, eITEM_TYPE& _itemType, int32_t& _value) {
    const int total = GetTotalChance(_order);
    const int r = total > 0 ? engine::Random::Shared().Range(1, total + 1) : 0;
    GetReward(_order, r, _itemType, _value);
}

std::vector<StageReward::Book> StageReward::GetBooks(int _order) {
    const auto& books = Books();
    const auto it = books.find(_order);
    if (it == books.end()) return {};
    std::vector<Book> rows = it->second;
    for (Book& row : rows) row.value ^= mEncryptKey;
    return rows;
}

void StageReward::ClearBook() {
    mBooks.clear();
}
