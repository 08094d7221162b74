// The daily quests: the draw, progress, rewards and the record.
#include "progress/Quest.h"

#include "data/DataMgr.h"
#include "data/Localize.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "progress/EnumName.h"
#include "save/User.h"

namespace {
constexpr std::array<std::string_view, 8> TYPE_NAMES = {"none", "win",  "collect",   "shuffle",
                                                        "hint", "undo", "all_clear", "max"};
constexpr int ALL_CLEAR_SLOT = 3;

// The profile's daily reset draws the day's quests.
[[maybe_unused]] const bool DAILY_DRAW = (User::AddDailyReset([] { Quest::Reset(); }), true);
}  // namespace

std::array<CSVColumn<Quest::Book>, 7> Quest::Book::CSVColumns() {
    return {CSVColumn<Book>{"id", &Book::id}, {"type", &Book::type}, {"name_id", &Book::name_id},
            {"desc_id", &Book::desc_id},      {"goal", &Book::goal}, {"reward_type", &Book::reward_type},
            {"reward_cnt", &Book::reward_cnt}};
}

const std::vector<Quest::Book>& Quest::Books() {
    if (mBooks.empty()) {
        mEncryptKey = NewTableMaskKey();
        auto rows = CSVReader::MakeList<Book>(DataMgr::LoadFile(FILE_NAME), 1, FILE_NAME);
        for (size_t i = 0; i < rows.size(); ++i) {
            auto& row = rows[i];
            row.etype = ParseTableEnum<eQUEST_TYPE>(TYPE_NAMES, row.type, FILE_NAME, i, "type");
            const auto reward = ItemTypeFromName(row.reward_type);
            if (!reward)
                engine::FailPackagedData(FILE_NAME, static_cast<int>(i) + 3,
                                         "reward_type names no goods kind");
            row.ereward_type = *reward;
            row.goal ^= mEncryptKey;
            row.reward_cnt ^= mEncryptKey;
        }
        mBooks = std::move(rows);
    }
    return mBooks;
}

Quest::Book Quest::GetBook(int _id) {
    const auto& books = Books();
    if (_id < 1 || static_cast<size_t>(_id) > books.size()) return Book{};
    Book book = books[_id - 1];
    book.goal ^= mEncryptKey;
    book.reward_cnt ^= mEncryptKey;
    return book;
}

int Quest::MAX_BOOK_CNT() {
    return static_cast<int>(Books().size());
}

void Quest::ClearBook() {
    mBooks.clear();
}

const Quest::Book* Quest::SlotBook(int _idx) {
    Use();
    if (_idx < 0 || static_cast<size_t>(_idx) >= mData.items.size()) return nullptr;
    const auto& books = Books();
    const int id = mData.items[_idx].id;
    if (id < 1 || static_cast<size_t>(id) > books.size()) return nullptr;
    return &books[id - 1];
}

void Quest::Reset() {
    Use();
    const auto& books = Books();
    std::array<std::vector<int>, static_cast<size_t>(eQUEST_TYPE::max)> groups;
    for (const Book& book : books) groups[static_cast<size_t>(book.etype)].push_back(book.id);
    auto& random = engine::Random::Shared();
    const auto pick = [&](eQUEST_TYPE _type) {
        const auto& group = groups[static_cast<size_t>(_type)];
        if (group.empty()) {
            engine::FailPackagedData(FILE_NAME, 0, "no quest of a type the daily draw needs");
        }
        return group[random.Range(0, static_cast<int>(group.size()))];
    };
    Clear();
    const auto itemType =
        static_cast<eQUEST_TYPE>(static_cast<int>(eQUEST_TYPE::shuffle) + random.Range(0, 3));
    mData.items[0].id = pick(eQUEST_TYPE::win);
    mData.items[1].id = pick(eQUEST_TYPE::collect);
    mData.items[2].id = pick(itemType);
    if (groups[static_cast<size_t>(eQUEST_TYPE::all_clear)].empty()) pick(eQUEST_TYPE::all_clear);
    mData.items[ALL_CLEAR_SLOT].id = groups[static_cast<size_t>(eQUEST_TYPE::all_clear)].front();
    SetIsNewQuest(true);
    mIsReadyToReward = false;
    Save();
}

void Quest::AddProgress(eQUEST_TYPE _type, int _a) {
    Use();
    int slot = -1;
    for (int i = 0; i < MAX_DISPLAY_COUNT; ++i) {
        const Book* book = SlotBook(i);
        if (book != nullptr && book->etype == _type) {
            slot = i;
            break;
        }
    }
    if (slot < 0 || GetProgress(slot) >= GetGoal(slot)) return;
    SetProgress(slot, GetProgress(slot) + _a);
    if (GetProgress(ALL_CLEAR_SLOT) >= GetGoal(ALL_CLEAR_SLOT)) return;
    int done = 0;
    for (int i = 0; i < ALL_CLEAR_SLOT; ++i) {
        if (GetProgress(i) >= GetGoal(i)) ++done;
    }
    SetProgress(ALL_CLEAR_SLOT, done);
}

void Quest::SetProgress(int _idx, int _a) {
    Data& data = mData.items[_idx];
    if (data.status > 0) return;
    const int goal = GetGoal(_idx);
    if (_a >= goal) {
        mIsReadyToReward = true;
        data.status = 1;
        _a = goal;
    }
    data.progress = _a;
}

Quest::Data Quest::Get(int _idx) {
    Use();
    return _idx >= 0 && static_cast<size_t>(_idx) < mData.items.size() ? mData.items[_idx] : Data{};
}

int Quest::GetGoal(int _idx) {
    const Book* book = SlotBook(_idx);
    return book == nullptr ? 0 : book->goal ^ mEncryptKey;
}

int Quest::GetProgress(int _idx) {
    return Get(_idx).progress;
}

bool Quest::IsComplete(int _idx) {
    return GetProgress(_idx) >= GetGoal(_idx);
}

bool Quest::IsReward(int _idx) {
    return Get(_idx).status > 1;
}

void Quest::SetRewardStatus(int _idx, int _status) {
    Use();
    if (_idx < 0 || static_cast<size_t>(_idx) >= mData.items.size()) return;
    mData.items[_idx].status = _status;
    if (_status >= 2) mTotalClear += 1;
}

void Quest::GetRewardInfo(int _idx, eITEM_TYPE& _itemType, int32_t& _itemCnt) {
    const Book* book = SlotBook(_idx);
    if (book == nullptr) return;
    _itemType = book->ereward_type;
    _itemCnt = book->reward_cnt ^ mEncryptKey;
}

void Quest::CheckReadyToReward() {
    Use();
    mIsReadyToReward = false;
    for (int i = 0; i < MAX_DISPLAY_COUNT && static_cast<size_t>(i) < mData.items.size(); ++i) {
        Data& data = mData.items[i];
        if (data.id < 1 || data.progress < GetGoal(i)) continue;
        if (data.status == 0) data.status = 1;
        if (data.status == 1) mIsReadyToReward = true;
    }
}

int Quest::GetResetRemainTime() {
    const int64_t now = engine::Clock::Main().LocalTicks();
    const int64_t tomorrow = engine::DateTime::FromTicks(now).DateTicks() + engine::TICKS_PER_DAY;
    return static_cast<int>((tomorrow - now) / engine::TICKS_PER_SECOND);
}

std::string Quest::GetDescription(int _idx) {
    const Book* book = SlotBook(_idx);
    if (book == nullptr) return {};
    return Localize::Format(book->desc_id, GetGoal(_idx));
}

INT Quest::TotalClear() {
    Use();
    return mTotalClear;
}

bool Quest::IsReadyToReward() {
    Use();
    return mIsReadyToReward;
}

bool Quest::IsNewQuest() {
    return engine::PreferenceStore::Main().GetInt(NEW_QUEST_KEY, 0) > 0;
}

void Quest::SetIsNewQuest(bool _b) {
    engine::PreferenceStore::Main().SetInt(NEW_QUEST_KEY, _b ? 1 : 0);
}

void Quest::OnSetUp() {
    mTotalClear = INT(0);
    mIsReadyToReward = false;
}

void Quest::Clear() {
    mData.total_clear.clear();
    mData.items.assign(MAX_DISPLAY_COUNT, Data{});
}

void Quest::Save() {
    Use();
    mData.total_clear = mTotalClear.ToString();
    SaveRecord<Quest>::Save();
}

std::string Quest::SaveDataToString() {
    Use();
    return Seal(mData);
}

void Quest::StringToSaveData(std::string_view _src) {
    Use();
    struct State {
        SaveData data;
        INT total;
    };
    const auto state = Open<State>(_src, [](const nlohmann::ordered_json& _json) {
        State read{_json.get<SaveData>(), INT(0)};
        read.total = INT::Parse(CSVReader::TrimBlanks(read.data.total_clear));
        read.data.items.resize(MAX_DISPLAY_COUNT);
        return read;
    });
    if (!state) return;
    mData = state->data;
    mTotalClear = state->total;
}
