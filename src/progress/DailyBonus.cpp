// The daily bonus calendar.
#include "progress/DailyBonus.h"

#include "data/DataMgr.h"

std::array<CSVColumn<DailyBonus::Book>, 2> DailyBonus::Book::CSVColumns() {
    return {CSVColumn<Book>{"day", &Book::day}, {"reward", &Book::reward}};
}

const std::vector<DailyBonus::Book>& DailyBonus::Books() {
    if (mBooks.empty()) mBooks = CSVReader::MakeList<Book>(DataMgr::LoadFile(FILE_NAME), 1, FILE_NAME);
    return mBooks;
}

void DailyBonus::GetRewardInfo(int _id, std::map<eITEM_TYPE, int32_t>& _rewards) {
    _rewards.clear();
    const auto& books = Books();
    if (_id < 1 || static_cast<size_t>(_id) > books.size()) return;
    DataMgr::StringToItem(books[_id - 1].reward, _rewards);
}

int DailyBonus::GetTodayId(int _userDay) {
    // The profile's first daily reset makes day 1; a day counter of 0 (never reset) counts as day 1 too.
    const int t = ((_userDay - 1) % DAYS_PER_WEEK + DAYS_PER_WEEK) % DAYS_PER_WEEK;
    return t + 1;
}

int DailyBonus::MAX_BOOK_CNT() {
    return static_cast<int>(Books().size());
}

void DailyBonus::ClearBook() {
    mBooks.clear();
}
