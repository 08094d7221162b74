// The townsfolk: arrival conditions, missions, lines and the record.
#include "progress/Npc.h"

#include "data/DataMgr.h"
#include "data/Localize.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/EnumName.h"
#include "progress/Tutorial.h"

namespace {
constexpr std::array<std::string_view, 8> OPEN_NAMES = {"none",       "building", "build", "win",
                                                        "win_streak", "collect",  "rich",  "max"};
// The townsperson who guides the tutorial never holds a mission.
constexpr int GUIDE_ID = 1;
// Until the normal-mission tutorial is done, its mission always goes to this townsperson.
constexpr int TUTORIAL_MISSION_ID = 2;

eACHIEVEMENT_TYPE LineOf(eNPC_OPEN_TYPE _type) {
    switch (_type) {
        case eNPC_OPEN_TYPE::build:
            return eACHIEVEMENT_TYPE::build;
        case eNPC_OPEN_TYPE::win:
            return eACHIEVEMENT_TYPE::win;
        case eNPC_OPEN_TYPE::win_streak:
            return eACHIEVEMENT_TYPE::win_streak;
        case eNPC_OPEN_TYPE::collect:
            return eACHIEVEMENT_TYPE::collect;
        case eNPC_OPEN_TYPE::rich:
            return eACHIEVEMENT_TYPE::rich;
        default:
            return eACHIEVEMENT_TYPE::none;
    }
}

std::vector<std::string> SplitLines(const std::string& _text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= _text.size()) {
        const size_t end = _text.find('\n', start);
        lines.push_back(_text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}
}  // namespace

std::array<CSVColumn<Npc::Book>, 8> Npc::Book::CSVColumns() {
    return {CSVColumn<Book>{"id", &Book::id},      {"type", &Book::type},
            {"name_id", &Book::name_id},           {"open_type", &Book::open_type},
            {"open_goal", &Book::open_goal},       {"game_script", &Book::game_script},
            {"build_script", &Book::build_script}, {"town_script", &Book::town_script}};
}

const std::vector<Npc::Book>& Npc::Books() {
    if (mBooks.empty()) {
        mEncryptKey = NewTableMaskKey();
        auto rows = CSVReader::MakeList<Book>(DataMgr::LoadFile(FILE_NAME), 1, FILE_NAME);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].eopen_type =
                ParseTableEnum<eNPC_OPEN_TYPE>(OPEN_NAMES, rows[i].open_type, FILE_NAME, i, "open_type");
            rows[i].open_goal ^= mEncryptKey;
        }
        mBooks = std::move(rows);
    }
    return mBooks;
}

const Npc::Book* Npc::FindBook(int _id) {
    const auto& books = Books();
    return _id >= 1 && static_cast<size_t>(_id) <= books.size() ? &books[_id - 1] : nullptr;
}

Npc::Book Npc::GetBook(int _id) {
    const Book* book = FindBook(_id);
    if (book == nullptr) return Book{};
    Book copy = *book;
    copy.open_goal ^= mEncryptKey;
    return copy;
}

int Npc::MAX_BOOK_CNT() {
    return static_cast<int>(Books().size());
}

void Npc::ClearBook() {
    mBooks.clear();
}

int Npc::GetOpenStatus(int _id) {
    Use();
    const Book* book = FindBook(_id);
    if (book == nullptr || static_cast<size_t>(_id) >= mData.open_status.size()) return OPEN_NONE;
    int32_t& stored = mData.open_status[_id];
    const int goal = book->open_goal ^ mEncryptKey;
    if (book->eopen_type == eNPC_OPEN_TYPE::building) {
        if (Building::GetStatus(goal) < eBUILDING_STATUS::ready) return stored;
        stored = OPEN_ARRIVED;
        return stored;
    }
    const eACHIEVEMENT_TYPE line = LineOf(book->eopen_type);
    if (line == eACHIEVEMENT_TYPE::none || Achievement::GetProgress(line) < INT(goal)) return stored;
    if (stored <= OPEN_NONE) stored = OPEN_MET;
    return stored;
}

void Npc::SetOpenStatus(int _id, int _status) {
    Use();
    if (_id >= 1 && static_cast<size_t>(_id) < mData.open_status.size()) mData.open_status[_id] = _status;
}

std::vector<int> Npc::GetOpenList(int _type) {
    std::vector<int> ids;
    for (int id = 1; id <= MAX_BOOK_CNT(); ++id) {
        const int status = GetOpenStatus(id);
        if ((status == OPEN_MET || status == OPEN_ARRIVED) && FindBook(id)->type == _type) ids.push_back(id);
    }
    return ids;
}

void Npc::CheckMission() {
    Use();
    for (int type = 0; type < 2; ++type) {
        if (mData.missions[type].id < 1) StartMission(type);
    }
}

void Npc::StartMission(int _type) {
    Use();
    if (!ValidType(_type)) return;
    std::vector<int> ids = GetOpenList(_type);
    std::erase(ids, GUIDE_ID);
    if (ids.empty()) return;
    auto& random = engine::Random::Shared();
    int holder = 0;
    if (std::find(ids.begin(), ids.end(), TUTORIAL_MISSION_ID) != ids.end() &&
        !Tutorial::IsComplete(eTUTORIAL_TYPE::npc_normal)) {
        holder = TUTORIAL_MISSION_ID;
    } else {
        holder = ids[random.Range(0, static_cast<int>(ids.size()))];
    }
    Mission& mission = mData.missions[_type];
    mission.id = holder;
    mission.ticks = engine::Clock::Main().LocalTicks();
    mission.mission = random.Range(1, 4);
    mission.status = 0;
    Save();
}

int Npc::GetOwnerMission(int _type) {
    Use();
    return ValidType(_type) ? mData.missions[_type].id : 0;
}

int Npc::GetMission(int _type) {
    Use();
    return ValidType(_type) ? mData.missions[_type].mission : 0;
}

int Npc::GetMissionStatus(int _type) {
    Use();
    return ValidType(_type) ? mData.missions[_type].status : 0;
}

void Npc::SetMissionStatus(int _type, int _status) {
    Use();
    if (ValidType(_type)) mData.missions[_type].status = _status;
}

int Npc::GetMissionRemainTime(int _type) {
    Use();
    if (!ValidType(_type)) return 0;
    const int64_t elapsed =
        (engine::Clock::Main().LocalTicks() - mData.missions[_type].ticks) / engine::TICKS_PER_SECOND;
    return static_cast<int>(
        std::clamp<int64_t>(ARR_MISSION_COOLTIME_SEC[_type] - elapsed, INT32_MIN, INT32_MAX));
}

int Npc::GetInGameScript(std::string& _text) {
    Use();
    int speaker = 0;
    const Mission& special = mData.missions[1];
    if (special.status > 0 && special.id > 0) {
        speaker = special.id;
    } else {
        for (int id = 1; id <= MAX_BOOK_CNT(); ++id) {
            if (GetOpenStatus(id) == OPEN_NONE && FindBook(id)->type <= 0) {
                speaker = id;
                break;
            }
        }
    }
    const Book* book = FindBook(speaker);
    if (book == nullptr) return 0;
    const auto lines = SplitLines(Localize::Get(book->game_script));
    if (!lines.empty()) {
        _text = std::string(CSVReader::TrimBlanks(lines[mInGameScriptIndex % lines.size()]));
        ++mInGameScriptIndex;
    }
    return speaker;
}

std::vector<std::string> Npc::GetTownScripts(const Book& _book) {
    return SplitLines(Localize::Get(_book.town_script));
}

std::string Npc::GetName(int _id) {
    const Book* book = FindBook(_id);
    return book == nullptr ? std::string() : Localize::Get(book->name_id);
}

void Npc::Clear() {
    mData.open_status.assign(static_cast<size_t>(MAX_BOOK_CNT()) + 1, 0);
    mData.missions.assign(2, Mission{});
}

std::string Npc::SaveDataToString() {
    Use();
    return Seal(mData);
}

void Npc::StringToSaveData(std::string_view _src) {
    Use();
    const auto data = Open<Data>(_src, [](const nlohmann::ordered_json& _json) {
        Data read = _json.get<Data>();
        // A record from before rows were added: the new townsfolk have not come yet.
        if (read.open_status.size() < static_cast<size_t>(MAX_BOOK_CNT()) + 1) {
            read.open_status.resize(static_cast<size_t>(MAX_BOOK_CNT()) + 1, 0);
        }
        read.missions.resize(2);
        return read;
    });
    if (!data) return;
    mData = *data;
}
