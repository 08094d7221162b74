// Themes: table, ownership, selection and unlock progress.
#include "progress/Theme.h"

#include "data/DataMgr.h"
#include "progress/Achievement.h"
#include "progress/EnumName.h"

namespace {
constexpr std::array<std::string_view, 4> TYPE_NAMES = {"none", "card", "board", "max"};
constexpr std::array<std::string_view, 6> OPEN_NAMES = {"none",    "win",   "win_streak",
                                                        "collect", "build", "max"};

constexpr Theme::Color RED{237 / 255.f, 43 / 255.f, 43 / 255.f, 1.f};
constexpr Theme::Color BLACK{0, 0, 0, 1};
constexpr Theme::Color WHITE{1, 1, 1, 1};
}  // namespace

const std::array<Theme::Color, 12> Theme::CARD_COLORS = {RED, BLACK, WHITE, WHITE, RED, BLACK,
                                                         RED, WHITE, RED,   BLACK, RED, BLACK};

std::array<CSVColumn<Theme::Book>, 7> Theme::Book::CSVColumns() {
    return {CSVColumn<Book>{"id", &Book::id}, {"type", &Book::type},           {"name_id", &Book::name_id},
            {"desc_id", &Book::desc_id},      {"open_type", &Book::open_type}, {"goal", &Book::goal},
            {"cost_ruby", &Book::cost_ruby}};
}

const Theme::Book* Theme::FindBook(int _id) {
    if (mBooks.empty()) {
        mEncryptKey = NewTableMaskKey();
        const auto rows = CSVReader::MakeList<Book>(DataMgr::LoadFile(FILE_NAME), 1, FILE_NAME);
        for (size_t i = 0; i < rows.size(); ++i) {
            Book row = rows[i];
            row.etheme = ParseTableEnum<eTHEME_TYPE>(TYPE_NAMES, row.type, FILE_NAME, i, "type");
            if (!row.open_type.empty()) {
                row.etheme_open =
                    ParseTableEnum<eTHEME_OPEN_TYPE>(OPEN_NAMES, row.open_type, FILE_NAME, i, "open_type");
            }
            row.goal ^= mEncryptKey;
            row.cost_ruby ^= mEncryptKey;
            if (!mBooks.emplace(row.id, row).second) {
                engine::FailPackagedData(FILE_NAME, static_cast<int>(i) + 3,
                                         "theme " + std::to_string(row.id) + " twice");
            }
            mBookOrder.push_back(row.id);
        }
    }
    const auto it = mBooks.find(_id);
    return it == mBooks.end() ? nullptr : &it->second;
}

Theme::Book Theme::GetBook(int _id) {
    const Book* book = FindBook(_id);
    if (book == nullptr) return Book{};
    Book copy = *book;
    copy.goal ^= mEncryptKey;
    copy.cost_ruby ^= mEncryptKey;
    return copy;
}

int Theme::MAX_BOOK_CNT() {
    FindBook(0);
    return static_cast<int>(mBooks.size());
}

void Theme::ClearBook() {
    mBooks.clear();
    mBookOrder.clear();
}

Theme::Data* Theme::FindData(int _id) {
    Use();
    for (Data& data : mDatas) {
        if (data.id == _id) return &data;
    }
    return nullptr;
}

int Theme::InUse(bool _board) {
    Use();
    for (const Data& data : mDatas) {
        if ((data.id >= BOARD_THEME_START_ID) == _board && data.status == STATUS_USED) return data.id;
    }
    return _board ? BOARD_THEME_START_ID : DEFAULT_CARD_ID;
}

int Theme::Card() {
    return InUse(false);
}

int Theme::Board() {
    return InUse(true);
}

void Theme::SetCard(int _id) {
    SetUsed(Card(), false);
    SetUsed(_id, true);
}

void Theme::SetBoard(int _id) {
    SetUsed(Board(), false);
    SetUsed(_id, true);
}

void Theme::SetUsed(int _id, bool _b) {
    if (Data* data = FindData(_id)) data->status = _b ? STATUS_USED : STATUS_OWNED;
}

bool Theme::IsOpen(int _id) {
    const Data* data = FindData(_id);
    return data != nullptr && data->status > STATUS_NONE;
}

void Theme::SetOpen(int _id, bool /*_b*/) {
    // Ownership never goes back; the flag exists for the shop's symmetry.
    if (Data* data = FindData(_id)) data->status = STATUS_OWNED;
}

std::vector<int> Theme::GetList(eTHEME_TYPE _themeType) {
    FindBook(0);
    std::vector<int> ids;
    for (int id : mBookOrder) {
        if (mBooks.at(id).etheme == _themeType) ids.push_back(id);
    }
    return ids;
}

Theme::Color Theme::GetCardColor(int _theme, int _color) {
    const int index = 2 * (_theme - 1) + _color;
    if (index < 0 || static_cast<size_t>(index) >= CARD_COLORS.size())
        return CARD_COLORS[_color == 0 ? 0 : 1];
    return CARD_COLORS[index];
}

int64_t Theme::GetProgress(int _id) {
    const Book* book = FindBook(_id);
    if (book == nullptr || book->etheme_open == eTHEME_OPEN_TYPE::none) return 0;
    const INT progress = Achievement::GetProgress(static_cast<eACHIEVEMENT_TYPE>(book->etheme_open));
    const int goal = book->goal ^ mEncryptKey;
    return progress >= INT(goal) ? goal : progress.ToClampedLong();
}

bool Theme::IsCompleteUnlockCondition(int _id) {
    const Book* book = FindBook(_id);
    if (book == nullptr) return false;
    return GetProgress(_id) >= (book->goal ^ mEncryptKey);
}

int Theme::GetCompleteUnolockID() {
    FindBook(0);
    const int card = Card();
    const int board = Board();
    for (int id : mBookOrder) {
        if (id == card || id == board || IsOpen(id) || FindData(id) == nullptr) continue;
        if (IsCompleteUnlockCondition(id)) return id;
    }
    return 0;
}

void Theme::Clear() {
    FindBook(0);
    mDatas.clear();
    for (int id : mBookOrder) {
        const bool isDefault = id == DEFAULT_CARD_ID || id == BOARD_THEME_START_ID;
        mDatas.push_back(Data{id, isDefault ? STATUS_USED : STATUS_NONE});
    }
}

std::string Theme::SaveDataToString() {
    Use();
    return Seal(JsonHelper::Wrapper<Data>{mDatas});
}

void Theme::StringToSaveData(std::string_view _src) {
    Use();
    const auto list = Open<std::vector<Data>>(_src, [](const nlohmann::ordered_json& _json) {
        return _json.get<JsonHelper::Wrapper<Data>>().items;
    });
    if (!list) return;
    mDatas = *list;
    // A theme added after the record was written starts not owned, so it can be bought or unlocked.
    FindBook(0);
    for (int id : mBookOrder) {
        if (std::none_of(mDatas.begin(), mDatas.end(), [id](const Data& _d) { return _d.id == id; })) {
            mDatas.push_back(Data{id, STATUS_NONE});
        }
    }
}
