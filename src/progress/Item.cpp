// The player's goods and the item table.
#include "progress/Item.h"

#include "data/DataMgr.h"
#include "engine/Clock.h"
#include "engine/Errors.h"
#include "progress/Achievement.h"

std::array<CSVColumn<Item::Book>, 5> Item::Book::CSVColumns() {
    return {CSVColumn<Book>{"id", &Book::id}, CSVColumn<Book>{"name_id", &Book::name_id},
            CSVColumn<Book>{"desc_id", &Book::desc_id}, CSVColumn<Book>{"gain_cnt", &Book::gain_cnt},
            CSVColumn<Book>{"price", &Book::price}};
}

void Item::OnSetUp() {
    mEncryptKey = 0;
    mBooks.clear();
}

size_t Item::Index(eITEM_TYPE _itemType) {
    const auto index = static_cast<size_t>(_itemType);
    return index < static_cast<size_t>(MAX_CNT) ? index : 0;
}

INT Item::Get(eITEM_TYPE _itemType) {
    Use();
    return mCnts[Index(_itemType)];
}

void Item::AddCount(eITEM_TYPE _itemType, const INT& _a, bool _refresh) {
    Use();
    auto& count = mCnts[Index(_itemType)];
    count = count + _a;
    if (_refresh && mOnRefresh) mOnRefresh(ToGoodsType(_itemType));
    if (_itemType == eITEM_TYPE::gold && _a > 0) {
        Achievement::AddProgress(eACHIEVEMENT_TYPE::rich, _a);
        Achievement::Save();
    }
}

bool Item::CheckCount(eITEM_TYPE _itemType, const INT& _a, bool _save, bool _popup, bool _shop) {
    Use();
    if (Get(_itemType) < _a) {
        if (_popup) ShowPopupShortage(_itemType, _shop);
        return false;
    }
    AddCount(_itemType, -_a, true);
    if (_save) Save();
    return true;
}

Item::Shortage Item::GetShortage(eITEM_TYPE _itemType, bool _shop) {
    Shortage shortage;
    shortage.textId = SHORTAGE_TEXT_ID + static_cast<int32_t>(_itemType) - 1;
    shortage.shopTab = ToGoodsType(_itemType);
    shortage.offerShop = _shop && shortage.shopTab != eGOODS_TYPE::none;
    return shortage;
}

void Item::ShowPopupShortage(eITEM_TYPE _itemType, bool _shop) {
    if (mOnShortage) mOnShortage(GetShortage(_itemType, _shop));
}

mpz_class Item::GetUseCount(eITEM_TYPE _itemType) {
    Use();
    return mUses[Index(_itemType)];
}

void Item::AddUseCount(eITEM_TYPE _itemType, int32_t _a) {
    Use();
    auto& uses = mUses[Index(_itemType)];
    uses = uses + _a;
}

void Item::LoadBooks() {
    mEncryptKey = static_cast<int32_t>(static_cast<uint32_t>(engine::Clock::Main().LocalTicks()));
    const auto rows = CSVReader::MakeList<Book>(DataMgr::LoadFile(FILE_NAME), 1, FILE_NAME);
    std::map<eITEM_TYPE, Book> books;
    for (size_t i = 0; i < rows.size(); ++i) {
        Book row = rows[i];
        const auto type = ItemTypeFromName(CSVReader::TrimBlanks(row.id));
        const int line = static_cast<int>(i) + 3;
        if (!type) engine::FailPackagedData(FILE_NAME, line, "\"" + row.id + "\" names no kind of goods");
        row.gain_cnt ^= mEncryptKey;
        row.price ^= mEncryptKey;
        if (!books.emplace(*type, row).second) {
            engine::FailPackagedData(FILE_NAME, line, "a second row of \"" + row.id + "\"");
        }
    }
    mBooks = std::move(books);
}

Item::Book Item::GetBook(eITEM_TYPE _itemType) {
    Use();
    if (mBooks.empty()) LoadBooks();
    const auto it = mBooks.find(_itemType);
    if (it == mBooks.end()) return Book{};
    Book row = it->second;
    row.gain_cnt ^= mEncryptKey;
    row.price ^= mEncryptKey;
    return row;
}

void Item::ClearBook() {
    mBooks.clear();
}

void Item::Clear() {
    mCnts.fill(INT(0));
    mUses.fill(INT(0));
}

std::string Item::SaveDataToString() {
    Use();
    Data data;
    for (int i = 0; i < MAX_CNT; ++i) {
        data.cnts.push_back(mCnts[static_cast<size_t>(i)].ToString());
        data.uses.push_back(mUses[static_cast<size_t>(i)].ToString());
    }
    return Seal(data);
}

void Item::StringToSaveData(std::string_view _src) {
    Use();
    struct Counts {
        std::array<INT, MAX_CNT> cnts{};
        std::array<INT, MAX_CNT> uses{};
    };
    // A record with fewer entries (none is written so) leaves the missing kinds at zero.
    const auto counts = Open<Counts>(_src, [](const nlohmann::ordered_json& _json) {
        const auto data = _json.get<Data>();
        Counts out;
        for (size_t i = 0; i < static_cast<size_t>(MAX_CNT); ++i) {
            if (i < data.cnts.size()) out.cnts[i] = INT::Parse(CSVReader::TrimBlanks(data.cnts[i]));
            if (i < data.uses.size()) out.uses[i] = INT::Parse(CSVReader::TrimBlanks(data.uses[i]));
        }
        return out;
    });
    if (!counts) return;
    Clear();
    mCnts = counts->cnts;
    mUses = counts->uses;
}
