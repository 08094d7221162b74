// The tutorial's step table and completion record.
#include "progress/Tutorial.h"

#include "data/DataMgr.h"
#include "data/Localize.h"
#include "progress/Building.h"
#include "progress/EnumName.h"
#include "progress/Npc.h"

namespace {
constexpr std::array<std::string_view, 12> TYPE_NAMES = {
    "none",    "prologue",   "how_to_play", "game_result", "build",     "build_complete",
    "collect", "npc_normal", "npc_special", "theme",       "build_all", "max"};
constexpr int FIRST_HOUSE_ID = 1;
}  // namespace

std::array<CSVColumn<Tutorial::Book>, 4> Tutorial::Book::CSVColumns() {
    return {CSVColumn<Book>{"type", &Book::type},
            {"step", &Book::step},
            {"npc", &Book::npc},
            {"description", &Book::description}};
}

const std::map<eTUTORIAL_TYPE, std::vector<Tutorial::Book>>& Tutorial::Books() {
    if (mBooks.empty()) {
        const auto rows = CSVReader::MakeList<Book>(DataMgr::LoadFile(FILE_NAME), 1, FILE_NAME);
        for (size_t i = 0; i < rows.size(); ++i) {
            Book row = rows[i];
            row.etype = ParseTableEnum<eTUTORIAL_TYPE>(TYPE_NAMES, row.type, FILE_NAME, i, "type");
            mBooks[row.etype].push_back(row);
        }
    }
    return mBooks;
}

bool Tutorial::IsComplete(eTUTORIAL_TYPE _type) {
    Use();
    const auto index = static_cast<size_t>(_type);
    if (index >= mData.is_completes.size()) return false;
    if (!mData.is_completes[index]) {
        bool implied = false;
        switch (_type) {
            case eTUTORIAL_TYPE::build:
                implied = Building::GetStatus(FIRST_HOUSE_ID) >= eBUILDING_STATUS::build;
                break;
            case eTUTORIAL_TYPE::build_complete:
                implied = Building::GetStatus(FIRST_HOUSE_ID) >= eBUILDING_STATUS::ready;
                break;
            case eTUTORIAL_TYPE::game_result:
                implied = mData.is_completes[static_cast<size_t>(eTUTORIAL_TYPE::build)];
                break;
            default:
                break;
        }
        if (implied) mData.is_completes[index] = true;
    }
    return mData.is_completes[index];
}

void Tutorial::SetComplete(eTUTORIAL_TYPE _type, bool _b) {
    Use();
    const auto index = static_cast<size_t>(_type);
    if (index < mData.is_completes.size()) mData.is_completes[index] = _b;
}

Tutorial::Book Tutorial::GetBook(eTUTORIAL_TYPE _type, int _step) {
    const auto& books = Books();
    const auto it = books.find(_type);
    if (it != books.end()) {
        for (const Book& book : it->second) {
            if (book.step == _step) return book;
        }
    }
    return Book{};
}

void Tutorial::GetTitleDescription(eTUTORIAL_TYPE _type, int _step, int& _npc, std::string& _title,
                                   std::string& _description) {
    const Book book = GetBook(_type, _step);
    if (book.etype == eTUTORIAL_TYPE::none) return;
    _npc = book.npc;
    _title = Npc::GetName(book.npc);
    _description = Localize::Get(book.description);
}

int Tutorial::MAX_BOOK_CNT() {
    return static_cast<int>(Books().size());
}

void Tutorial::ClearBook() {
    mBooks.clear();
}

void Tutorial::Clear() {
    mData.is_completes.assign(MAX_CNT, false);
}

std::string Tutorial::SaveDataToString() {
    Use();
    return Seal(mData);
}

void Tutorial::StringToSaveData(std::string_view _src) {
    Use();
    const auto data = Open<Data>(_src, [](const nlohmann::ordered_json& _json) {
        Data read = _json.get<Data>();
        read.is_completes.resize(MAX_CNT, false);
        return read;
    });
    if (!data) return;
    mData = *data;
}
