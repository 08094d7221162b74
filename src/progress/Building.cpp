// The town's buildings: table, state machine, production and the record.
#include "progress/Building.h"

#include "data/DataMgr.h"
#include "engine/Clock.h"
#include "progress/EnumName.h"
#include "progress/Item.h"

namespace {
constexpr std::array<std::string_view, 4> TYPE_NAMES = {"none", "house", "deco", "max"};
constexpr int FINISH_BLOCK_SEC = 600;
constexpr int FINISH_BLOCK_RUBY = 10;

bool IsFinished(eBUILDING_STATUS _status) {
    return _status >= eBUILDING_STATUS::ready;
}
}  // namespace

std::array<CSVColumn<Building::Book>, 12> Building::Book::CSVColumns() {
    return {CSVColumn<Book>{"id", &Book::id},
            {"type", &Book::type},
            {"name_id", &Book::name_id},
            {"need_building", &Book::need_building},
            {"build_time", &Book::build_time},
            {"build_gold", &Book::build_gold},
            {"build_ticket", &Book::build_ticket},
            {"collect_time", &Book::collect_time},
            {"collect_gold", &Book::collect_gold},
            {"collect_time_decrease", &Book::collect_time_decrease},
            {"collect_gold_increase", &Book::collect_gold_increase},
            {"stage_gold_factor", &Book::stage_gold_factor}};
}

const Building::Book* Building::FindBook(int _id) {
    if (mBooks.empty()) {
        mEncryptKey = NewTableMaskKey();
        const auto rows = CSVReader::MakeList<Book>(DataMgr::LoadFile(FILE_NAME), 1, FILE_NAME);
        std::map<int, Book> books;
        std::vector<int> order;
        for (size_t i = 0; i < rows.size(); ++i) {
            Book row = rows[i];
            row.etype = ParseTableEnum<eBUILDING_TYPE>(TYPE_NAMES, row.type, FILE_NAME, i, "type");
            for (int32_t* v :
                 {&row.build_time, &row.build_gold, &row.build_ticket, &row.collect_time, &row.collect_gold,
                  &row.collect_time_decrease, &row.collect_gold_increase, &row.stage_gold_factor}) {
                *v ^= mEncryptKey;
            }
            if (!books.emplace(row.id, row).second) {
                engine::FailPackagedData(FILE_NAME, static_cast<int>(i) + 3,
                                         "building " + std::to_string(row.id) + " twice");
            }
            order.push_back(row.id);
        }
        mBooks = std::move(books);
        mBookOrder = std::move(order);
    }
    const auto it = mBooks.find(_id);
    return it == mBooks.end() ? nullptr : &it->second;
}

Building::Book Building::GetBook(int _id) {
    Use();
    const Book* masked = FindBook(_id);
    if (masked == nullptr) return Book{};
    Book book = *masked;
    for (int32_t* v :
         {&book.build_time, &book.build_gold, &book.build_ticket, &book.collect_time, &book.collect_gold,
          &book.collect_time_decrease, &book.collect_gold_increase, &book.stage_gold_factor}) {
        *v ^= mEncryptKey;
    }
    return book;
}

int Building::MAX_BOOK_CNT() {
    FindBook(0);
    return static_cast<int>(mBooks.size());
}

std::vector<int> Building::GetIds() {
    FindBook(0);
    return mBookOrder;
}

void Building::ClearBook() {
    mBooks.clear();
    mBookOrder.clear();
}

Building::Data* Building::FindData(int _id) {
    Use();
    const auto it = mDataIndex.find(_id);
    return it == mDataIndex.end() ? nullptr : &mDatas[it->second];
}

eBUILDING_STATUS Building::GetStatus(int _id) {
    Data* data = FindData(_id);
    const Book* book = FindBook(_id);
    if (data == nullptr || book == nullptr) return eBUILDING_STATUS::none;
    switch (data->status) {
        case eBUILDING_STATUS::none:
            if (book->need_building >= 1 && !IsFinished(GetStatus(book->need_building))) {
                return eBUILDING_STATUS::none;
            }
            data->status = eBUILDING_STATUS::for_sale;
            return eBUILDING_STATUS::for_sale;
        case eBUILDING_STATUS::for_sale:
        case eBUILDING_STATUS::build_complete:
        case eBUILDING_STATUS::gathering_complete:
            return data->status;
        case eBUILDING_STATUS::build:
            if (GetElapsedTime(_id) >= Unmask(book->build_time))
                data->status = eBUILDING_STATUS::build_complete;
            return eBUILDING_STATUS::build;
        case eBUILDING_STATUS::ready:
            if (GetCollectTime(_id) >= 1) StartCollect(_id);
            return eBUILDING_STATUS::ready;
        case eBUILDING_STATUS::gathering:
            if (GetElapsedTime(_id) >= GetCollectTime(_id))
                data->status = eBUILDING_STATUS::gathering_complete;
            return eBUILDING_STATUS::gathering;
        default:
            return eBUILDING_STATUS::none;
    }
}

void Building::SetStatus(int _id, eBUILDING_STATUS _status) {
    Data* data = FindData(_id);
    if (data == nullptr) return;
    data->status = _status;
    if (_id >= DECO_START_ID && IsFinished(_status)) RefreshDecoTotals();
}

void Building::StartBuild(int _id) {
    Data* data = FindData(_id);
    if (data == nullptr) return;
    data->status = eBUILDING_STATUS::build;
    data->ticks = engine::Clock::Main().LocalTicks();
}

void Building::StartCollect(int _id) {
    Data* data = FindData(_id);
    if (data == nullptr) return;
    data->status = eBUILDING_STATUS::gathering;
    data->ticks = engine::Clock::Main().LocalTicks();
}

int Building::GetElapsedTime(int _id) {
    const Data* data = FindData(_id);
    if (data == nullptr) return 0;
    const int64_t seconds = (engine::Clock::Main().LocalTicks() - data->ticks) / engine::TICKS_PER_SECOND;
    // A timer that never started is "forever ago", not a wrapped negative number.
    return static_cast<int>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

int Building::GetCollectTime(int _id) {
    Use();
    const Book* book = FindBook(_id);
    if (book == nullptr) return 0;
    const int t = Unmask(book->collect_time);
    if (t <= 0) return t;
    return t - ((t / 2) * mTotalCollectTimeDecrease / 100);
}

int Building::GetCollectGold(int _id) {
    Use();
    const Book* book = FindBook(_id);
    if (book == nullptr) return 0;
    const int g = Unmask(book->collect_gold);
    if (g <= 0) return 0;
    return g + g * mTotalCollectGoldIncrease / 100;
}

int Building::FinishCollect(int _id) {
    const int gold = GetCollectGold(_id);
    Item::AddCount(eITEM_TYPE::gold, INT(gold), true);
    StartCollect(_id);
    return gold;
}

INT Building::GetCollectTotalGold(int& _cnt) {
    Use();
    INT total;
    _cnt = 0;
    for (const Data& data : mDatas) {
        if (data.id <= LAST_HOUSE_ID && data.status == eBUILDING_STATUS::gathering_complete) {
            total += GetCollectGold(data.id);
            ++_cnt;
        }
    }
    return total;
}

void Building::FinishCollectAll() {
    Use();
    for (Data& data : mDatas) {
        if (data.id <= LAST_HOUSE_ID && data.status == eBUILDING_STATUS::gathering_complete)
            StartCollect(data.id);
    }
}

int Building::GetHaveCount(eBUILDING_TYPE _type) {
    Use();
    int count = 0;
    for (const Data& data : mDatas) {
        const bool house = data.id <= LAST_HOUSE_ID;
        if (house == (_type == eBUILDING_TYPE::house) && IsFinished(data.status)) ++count;
    }
    return count;
}

INT Building::GetTotalCollectGoldPerHour() {
    Use();
    INT total;
    for (const Data& data : mDatas) {
        const Book* book = FindBook(data.id);
        if (data.id > LAST_HOUSE_ID || book == nullptr || !IsFinished(data.status)) continue;
        const int cycle = Unmask(book->collect_time);
        if (cycle <= 0) continue;
        total += INT(GetCollectGold(data.id)) * 3600 / cycle;
    }
    return total;
}

int Building::GetBuildCompleteRuby(const Book& _book) {
    if (_book.id < 2) return 0;
    const int remain = _book.build_time - GetElapsedTime(_book.id);
    if (remain < 1) return 0;
    return FINISH_BLOCK_RUBY * (remain / FINISH_BLOCK_SEC + 1);
}

int Building::GetStageRewardFactor(eITEM_TYPE _itemType) {
    const Book* book = FindBook(GetHaveCount(eBUILDING_TYPE::house));
    if (book == nullptr) return 1;
    return _itemType == eITEM_TYPE::gold ? Unmask(book->stage_gold_factor) : 1;
}

void Building::RefreshDecoTotals() {
    mTotalCollectTimeDecrease = 0;
    mTotalCollectGoldIncrease = 0;
    for (int id : mBookOrder) {
        const Book& book = mBooks.at(id);
        const auto it = mDataIndex.find(id);
        if (book.etype != eBUILDING_TYPE::deco || it == mDataIndex.end() ||
            !IsFinished(mDatas[it->second].status)) {
            continue;
        }
        mTotalCollectTimeDecrease += Unmask(book.collect_time_decrease);
        mTotalCollectGoldIncrease += Unmask(book.collect_gold_increase);
    }
}

void Building::Clear() {
    FindBook(0);
    mDatas.clear();
    mDataIndex.clear();
    for (int id : mBookOrder) {
        mDataIndex[id] = mDatas.size();
        mDatas.push_back(Data{id, eBUILDING_STATUS::none, 0});
    }
    RefreshDecoTotals();
}

std::string Building::SaveDataToString() {
    Use();
    return Seal(JsonHelper::Wrapper<Data>{mDatas});
}

void Building::StringToSaveData(std::string_view _src) {
    Use();
    const auto list = Open<std::vector<Data>>(_src, [](const nlohmann::ordered_json& _json) {
        return _json.get<JsonHelper::Wrapper<Data>>().items;
    });
    if (!list) return;
    mDatas.clear();
    mDataIndex.clear();
    for (const Data& data : *list) {
        const auto it = mDataIndex.find(data.id);
        if (it != mDataIndex.end()) {
            mDatas[it->second] = data;
            continue;
        }
        mDataIndex[data.id] = mDatas.size();
        mDatas.push_back(data);
    }
    // A building added to the table after the record was written starts as a new player's would.
    FindBook(0);
    for (int id : mBookOrder) {
        if (mDataIndex.count(id) == 0) {
            mDataIndex[id] = mDatas.size();
            mDatas.push_back(Data{id, eBUILDING_STATUS::none, 0});
        }
    }
    RefreshDecoTotals();
}
