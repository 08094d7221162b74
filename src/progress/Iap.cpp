// The goods catalog.
#include "progress/Iap.h"

#include "data/DataMgr.h"
#include "progress/EnumName.h"

namespace {
constexpr std::array<std::string_view, 4> TYPE_NAMES = {"none", "gold", "ruby", "ticket"};
}

std::array<CSVColumn<Iap::Book>, 5> Iap::Book::CSVColumns() {
    return {CSVColumn<Book>{"id", &Book::id},
            {"gain_item_type", &Book::gain_item_type},
            {"gain_cnt", &Book::gain_cnt},
            {"bonus", &Book::bonus},
            {"price", &Book::price}};
}

const std::vector<Iap::Book>& Iap::Books() {
    if (mBooks.empty()) {
        mEncryptKey = NewTableMaskKey();
        auto rows = CSVReader::MakeList<Book>(DataMgr::LoadFile(FILE_NAME), 1, FILE_NAME);
        for (size_t i = 0; i < rows.size(); ++i) {
            auto& row = rows[i];
            row.eiap_type =
                ParseTableEnum<eIAP_TYPE>(TYPE_NAMES, row.gain_item_type, FILE_NAME, i, "gain_item_type");
            if (row.eiap_type == eIAP_TYPE::none) {
                engine::FailPackagedData(FILE_NAME, static_cast<int>(i) + 3,
                                         "an offer gives gold, ruby or ticket");
            }
            row.gain_cnt ^= mEncryptKey;
            row.price ^= mEncryptKey;
        }
        mBooks = std::move(rows);
    }
    return mBooks;
}

std::vector<int> Iap::GetList(eIAP_TYPE _iapType) {
    std::vector<int> ids;
    const auto& books = Books();
    for (size_t i = 0; i < books.size(); ++i) {
        if (books[i].eiap_type == _iapType) ids.push_back(static_cast<int>(i) + 1);
    }
    return ids;
}

Iap::Book Iap::GetBook(int _id) {
    const auto& books = Books();
    if (_id < 1 || static_cast<size_t>(_id) > books.size()) return Book{};
    Book book = books[_id - 1];
    book.gain_cnt ^= mEncryptKey;
    book.price ^= mEncryptKey;
    return book;
}

int Iap::MAX_BOOK_CNT() {
    return static_cast<int>(Books().size());
}

void Iap::ClearBook() {
    mBooks.clear();
}
