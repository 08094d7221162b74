// The game's table readers run by the data tool.
#include "GameRead.h"

#include <functional>
#include <map>

#include <fmt/format.h>

#include "data/DataMgr.h"
#include "data/Localize.h"
#include "engine/Errors.h"
#include "engine/PreferenceStore.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/DailyBonus.h"
#include "progress/Iap.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/StageReward.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"

namespace datatool {

namespace {

// The header is line 2 of a table, its row n (0-based) line n + 3.
constexpr int FIRST_ROW_LINE = 3;

void ReadDailyBonus() {
    for (int id = 1; id <= DailyBonus::MAX_BOOK_CNT(); ++id) {
        std::map<eITEM_TYPE, int32_t> rewards;
        try {
            DailyBonus::GetRewardInfo(id, rewards);
        } catch (const engine::PackagedDataError& _error) {
            engine::FailPackagedData(DailyBonus::FILE_NAME, id - 1 + FIRST_ROW_LINE,
                                     fmt::format("column \"reward\": {}", _error.what()));
        }
    }
}

// The file is loaded once and its text parsed again for each language. Column 0 holds the text id,
// so the languages start at column 1.
void ReadLocalize() {
    const std::string text = DataMgr::LoadFile(Localize::FILE_NAME);
    for (int column = 1; column <= static_cast<int>(Localize::ARR_LANGUAGE.size()); ++column) {
        Localize::ParseTable(text, column);
    }
}

// Each reader loads its table afresh, as the first use in a game does.
const std::map<std::string, std::function<void()>>& Readers() {
    // Built on the first call and shared afterwards. The results of the getters are dropped; they
    // are called only to make the module load its table.
    static const std::map<std::string, std::function<void()>> readers = {
        {Item::FILE_NAME, [] { Item::GetBook(eITEM_TYPE::gold); }},
        {Building::FILE_NAME, [] { Building::GetIds(); }},
        {Quest::FILE_NAME, [] { Quest::MAX_BOOK_CNT(); }},
        {Achievement::FILE_NAME, [] { Achievement::MAX_BOOK_CNT(); }},
        {Npc::FILE_NAME, [] { Npc::MAX_BOOK_CNT(); }},
        {Theme::FILE_NAME, [] { Theme::MAX_BOOK_CNT(); }},
        {Tutorial::FILE_NAME, [] { Tutorial::MAX_BOOK_CNT(); }},
        {Iap::FILE_NAME, [] { Iap::MAX_BOOK_CNT(); }},
        {StageReward::FILE_NAME, [] { StageReward::GetBooks(1); }},
        {DailyBonus::FILE_NAME, ReadDailyBonus},
        {std::string(Localize::FILE_NAME), ReadLocalize},
    };
    return readers;
}

}  // namespace

// Swaps the process-wide stores for the length of the call and puts them back before returning. A
// main ResourceStore must already be set, since it is the one restored.
std::optional<GameReadProblem> ReadLikeTheGame(const std::filesystem::path& _assets,
                                               const std::vector<std::string>& _tables) {
    engine::ResourceStore resources(_assets);
    engine::ResourceStore* const previous = &engine::ResourceStore::Main();
    engine::ResourceStore::SetMain(&resources);
    // Must follow SetMain, so that the settings are read again from _assets and not kept from the
    // previous store.
    engine::Settings::Reload();
    // The modules keep records too; the readers need a store, never the player's.
    const auto store = engine::PreferenceStore::Open({});
    engine::PreferenceStore::SetMain(store.get());
    std::optional<GameReadProblem> problem;
    for (const auto& table : _tables) {
        const auto reader = Readers().find(table);
        // A table without a reader here is skipped and does not count as a problem.
        if (reader == Readers().end()) continue;
        try {
            reader->second();
        } catch (const engine::PackagedDataError& _error) {
            problem = GameReadProblem{table, _error.what()};
            // Leaves the loop instead of returning, so the first problem still passes through the
            // restoring steps below.
            break;
        }
    }
    // Both main pointers refer to locals of this function, so they are moved off them before those
    // are destroyed. Settings are reloaded last, from the restored store.
    engine::PreferenceStore::SetMain(nullptr);
    engine::ResourceStore::SetMain(previous);
    engine::Settings::Reload();
    return problem;
}

}  // namespace datatool
