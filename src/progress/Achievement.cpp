// Lifetime achievements: progress per line, tiers, rewards and the record.
#include "progress/Achievement.h"

#include "save/User.h"

#include "data/DataMgr.h"
#include "data/Localize.h"
#include "progress/EnumName.h"
#include "save/UtilBigNumber.h"

namespace {
constexpr std::array<std::string_view, 7> TYPE_NAMES = {"none",  "win",  "win_streak", "collect",
                                                        "build", "rich", "max"};

eITEM_TYPE ParseItem(std::string_view _name, size_t _row) {
    const auto type = ItemTypeFromName(_name);
    if (!type) {
        engine::FailPackagedData(Achievement::FILE_NAME, static_cast<int>(_row) + 3,
                                 "reward_type \"" + std::string(_name) + "\" names no goods kind");
    }
    return *type;
}
}  // namespace

std::array<Achievement::Data, Achievement::MAX_CNT> Achievement::mDatas{};

const std::array<std::string, 11> Achievement::ARR_STR_ROMA_NUM = {"",   "I",   "II",   "III", "IV", "V",
                                                                   "VI", "VII", "VIII", "IX",  "X"};

std::array<CSVColumn<Achievement::Book>, 8> Achievement::Book::CSVColumns() {
    return {CSVColumn<Book>{"id", &Book::id},
            {"type", &Book::type},
            {"order", &Book::order},
            {"name_id", &Book::name_id},
            {"desc_id", &Book::desc_id},
            {"goal", &Book::goal},
            {"reward_type", &Book::reward_type},
            {"reward_cnt", &Book::reward_cnt}};
}

const std::vector<Achievement::Book>& Achievement::Books() {
    if (mBooks.empty()) {
        mEncryptKey = NewTableMaskKey();
        auto rows = CSVReader::MakeList<Book>(DataMgr::LoadFile(FILE_NAME), 1, FILE_NAME);
        const int64_t wideKey = mEncryptKey;  // widened with its sign
        for (size_t i = 0; i < rows.size(); ++i) {
            auto& row = rows[i];
            row.etype = ParseTableEnum<eACHIEVEMENT_TYPE>(TYPE_NAMES, row.type, FILE_NAME, i, "type");
            row.ereward_type = ParseItem(row.reward_type, i);
            row.goal ^= wideKey;
            row.reward_cnt ^= mEncryptKey;
        }
        mBooks = std::move(rows);
    }
    return mBooks;
}

Achievement::Book Achievement::GetBook(int _id) {
    const auto& books = Books();
    if (_id < 1 || static_cast<size_t>(_id) > books.size()) return Book{};
    Book book = books[_id - 1];
    book.goal ^= static_cast<int64_t>(mEncryptKey);
    book.reward_cnt ^= mEncryptKey;
    return book;
}

int Achievement::MAX_BOOK_CNT() {
    return static_cast<int>(Books().size());
}

void Achievement::ClearBook() {
    mBooks.clear();
}

int Achievement::Index(eACHIEVEMENT_TYPE _type) {
    const int index = static_cast<int>(_type) - 1;
    return index >= 0 && index < MAX_CNT ? index : -1;
}

const Achievement::Book& Achievement::CurrentBook(eACHIEVEMENT_TYPE _type) {
    static const Book EMPTY{};
    const auto& books = Books();
    const int index = Index(_type);
    if (index < 0) return EMPTY;
    const int id = mDatas[index].id;
    if (id < 1 || static_cast<size_t>(id) > books.size()) return EMPTY;
    return books[id - 1];
}

INT Achievement::GetProgress(eACHIEVEMENT_TYPE _type) {
    Use();
    const int index = Index(_type);
    return index < 0 ? INT(0) : mProgress[index];
}

int64_t Achievement::GetGoal(eACHIEVEMENT_TYPE _type) {
    Use();
    const Book& book = CurrentBook(_type);
    return book.id == 0 ? 0 : book.goal ^ static_cast<int64_t>(mEncryptKey);
}

void Achievement::SetProgress(eACHIEVEMENT_TYPE _type, const INT& _a) {
    Use();
    const int index = Index(_type);
    if (index < 0) return;
    if (mDatas[index].status == 0 && _a >= INT(GetGoal(_type))) {
        mDatas[index].status = 1;
        mIsReadyToReward = true;
    }
    if (mProgress[index] < _a) mProgress[index] = _a;
    // The game services hear of every line whose progress is set, changed or not.
    User::ReportAchievement(_type);
}

void Achievement::AddProgress(eACHIEVEMENT_TYPE _type, const INT& _a) {
    SetProgress(_type, GetProgress(_type) + _a);
}

bool Achievement::IsComplete(eACHIEVEMENT_TYPE _type) {
    return GetProgress(_type) >= INT(GetGoal(_type));
}

bool Achievement::IsReward(eACHIEVEMENT_TYPE _type) {
    Use();
    const int index = Index(_type);
    return index >= 0 && mDatas[index].status > 1;
}

void Achievement::AddGoal(eACHIEVEMENT_TYPE _type) {
    Use();
    const int index = Index(_type);
    if (index < 0) return;
    const auto& books = Books();
    Data& data = mDatas[index];
    const size_t next = static_cast<size_t>(data.id) + 1;
    if (next <= books.size() && books[next - 1].etype == _type) {
        data.id = static_cast<int32_t>(next);
        data.status = 0;
    } else {
        data.status = 2;
    }
}

void Achievement::CheckReadyToReward() {
    Use();
    mIsReadyToReward = false;
    for (int t = 1; t <= MAX_CNT; ++t) {
        const auto type = static_cast<eACHIEVEMENT_TYPE>(t);
        Data& data = mDatas[t - 1];
        if (mProgress[t - 1] < INT(GetGoal(type))) continue;
        if (data.status <= 0) data.status = 1;
        if (data.status == 1) mIsReadyToReward = true;
    }
}

bool Achievement::IsReadyToReward() {
    Use();
    return mIsReadyToReward;
}

std::string Achievement::GetName(eACHIEVEMENT_TYPE _type) {
    Use();
    const Book& book = CurrentBook(_type);
    const std::string& numeral =
        book.order < ARR_STR_ROMA_NUM.size() ? ARR_STR_ROMA_NUM[book.order] : ARR_STR_ROMA_NUM[0];
    return fmt::format("{0}. {1}", numeral, Localize::Get(book.name_id));
}

std::string Achievement::GetDescription(eACHIEVEMENT_TYPE _type) {
    const int64_t goal = GetGoal(_type);
    const Book& book = CurrentBook(_type);
    if (_type == eACHIEVEMENT_TYPE::rich) {
        return Localize::Format(book.desc_id,
                                Util::BigIntegerToString(mpz_class(std::to_string(goal)), 1000));
    }
    return Localize::Format(book.desc_id, goal);
}

void Achievement::GetRewardInfo(eACHIEVEMENT_TYPE _type, eITEM_TYPE& _itemType, int32_t& _itemCnt) {
    Use();
    const Book& book = CurrentBook(_type);
    if (book.id == 0) return;
    _itemType = book.ereward_type;
    _itemCnt = book.reward_cnt ^ mEncryptKey;
}

int Achievement::GetTotalCompleteCount() {
    Use();
    const auto& books = Books();
    int total = 0;
    for (int t = 1; t <= MAX_CNT; ++t) {
        const auto type = static_cast<eACHIEVEMENT_TYPE>(t);
        const Data& data = mDatas[t - 1];
        // A record's id may be anything; only ids inside the table count.
        for (int id = data.id > 0 ? data.id - 1 : 0;
             id > 0 && static_cast<size_t>(id) <= books.size() && books[id - 1].etype == type; --id) {
            ++total;
        }
        if (data.status == 2) ++total;
    }
    return total;
}

Achievement::Data Achievement::Get(int _idx) {
    Use();
    return _idx >= 0 && _idx < MAX_CNT ? mDatas[_idx] : Data{};
}

std::array<Achievement::Data, Achievement::MAX_CNT> Achievement::GetList() {
    Use();
    return mDatas;
}

void Achievement::Clear() {
    const auto& books = Books();
    for (int t = 1; t <= MAX_CNT; ++t) {
        Data data;
        for (const Book& book : books) {
            if (book.etype == static_cast<eACHIEVEMENT_TYPE>(t)) {
                data.id = book.id;
                break;
            }
        }
        mDatas[t - 1] = data;
        mProgress[t - 1] = INT(0);
    }
}

std::string Achievement::SaveDataToString() {
    Use();
    std::vector<Data> list(mDatas.begin(), mDatas.end());
    for (int i = 0; i < MAX_CNT; ++i) list[i].progress = mProgress[i].ToString();
    return Seal(JsonHelper::Wrapper<Data>{list});
}

void Achievement::StringToSaveData(std::string_view _src) {
    Use();
    struct State {
        std::array<Data, MAX_CNT> datas{};
        std::array<INT, MAX_CNT> progress{};
    };
    const auto state = Open<State>(_src, [](const nlohmann::ordered_json& _json) {
        const auto list = _json.get<JsonHelper::Wrapper<Data>>().items;
        if (list.size() != MAX_CNT) throw std::invalid_argument("achievement record holds no five lines");
        State read;
        for (int i = 0; i < MAX_CNT; ++i) {
            read.datas[i] = list[i];
            read.progress[i] = INT::Parse(CSVReader::TrimBlanks(list[i].progress));
        }
        return read;
    });
    if (!state) return;
    mDatas = state->datas;
    mProgress = state->progress;
    CheckReadyToReward();
}
