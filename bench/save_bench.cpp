// The cost of one Save() and one Load() of a module record: JSON, digest, one key derivation
// (1000 HMAC-SHA1 rounds), AES and the SQLite write, for the largest record and the profile's.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "data/DataMgr.h"
#include "data/UtilCrypto.h"
#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "harness/TempDir.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "save/User.h"

namespace {

// A preference store on disk, as the game has it.
struct StoreOnDisk {
    testing_support::TempDir dir;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Open(dir.Path());
    StoreOnDisk() { engine::PreferenceStore::SetMain(store.get()); }
    ~StoreOnDisk() { engine::PreferenceStore::SetMain(nullptr); }
};

// Every building bought and producing, each with a running timer: the longest building record.
std::string FullTown() {
    JsonHelper::Wrapper<Building::Data> town;
    const int64_t now = engine::Clock::Main().LocalTicks();
    for (int id : Building::GetIds()) town.items.push_back({id, eBUILDING_STATUS::gathering, now - id});
    return DataMgr::Encrypt(Building::SAVE_KEY(), JsonHelper::ToJson(town.items));
}

std::string PlayedProfile() {
    User::SetStage(1499);
    User::SetDay(400);
    User::SetConnectTime(engine::Clock::Main().LocalTicks());
    User::SetLastSaveTime(engine::Clock::Main().LocalTicks());
    User::SetFreeLuckySpinTime(engine::Clock::Main().LocalTicks());
    User::SetPlayCount(INT(mpz_class("123456789")));
    User::SetWinStreak(INT(mpz_class("4567")));
    return User::SaveDataToString();
}

template <class Module>
std::pair<std::string, std::string> TwoStates(std::string (*_played)()) {
    Module::Unload();
    Module::Use();
    const std::string start = Module::SaveDataToString();
    return {start, _played()};
}

// Save() of a state that differs from the stored one, so each round really writes.
template <class Module>
void SaveOf(benchmark::State& _state, std::string (*_played)()) {
    StoreOnDisk disk;
    const auto [start, played] = TwoStates<Module>(_played);
    bool flip = false;
    for (auto _ : _state) {
        _state.PauseTiming();
        Module::StringToSaveData((flip = !flip) ? played : start);
        _state.ResumeTiming();
        Module::Save();
    }
    _state.counters["record_chars"] = static_cast<double>(played.size());
    Module::Unload();
}

template <class Module>
void LoadOf(benchmark::State& _state, std::string (*_played)()) {
    StoreOnDisk disk;
    const auto [start, played] = TwoStates<Module>(_played);
    Module::StringToSaveData(played);
    Module::Save();
    for (auto _ : _state) Module::Load();
    _state.counters["record_chars"] = static_cast<double>(played.size());
    Module::Unload();
}

void BM_SaveBuilding(benchmark::State& _state) {
    SaveOf<Building>(_state, FullTown);
}
void BM_LoadBuilding(benchmark::State& _state) {
    LoadOf<Building>(_state, FullTown);
}
void BM_SaveUser(benchmark::State& _state) {
    SaveOf<User>(_state, PlayedProfile);
}
void BM_LoadUser(benchmark::State& _state) {
    LoadOf<User>(_state, PlayedProfile);
}

// The sealing alone, without the store: what every Save() and Load() pays at least.
void BM_SealAndOpen(benchmark::State& _state) {
    const std::string key = Util::Md5Sum("item");
    const std::string payload(static_cast<size_t>(_state.range(0)), 'x');
    for (auto _ : _state) benchmark::DoNotOptimize(DataMgr::Decrypt(key, DataMgr::Encrypt(key, payload)));
}

// The saves of a won stage, as the table makes them: profile, goods, quests, achievements and the
// tutorial's record; with argument 1 also the flush of the store to disk that follows them.
void BM_StageClearSaves(benchmark::State& _state) {
    StoreOnDisk disk;
    for (auto unload : {User::Unload, Item::Unload, Quest::Unload, Achievement::Unload, Tutorial::Unload})
        unload();
    User::SetStage(1);
    Item::Save();
    Quest::Save();
    Achievement::Save();
    bool flip = false;
    for (auto _ : _state) {
        _state.PauseTiming();
        User::SetStage(User::Stage() + 1);
        User::SetPlayCount(User::PlayCount() + 1);
        Item::AddCount(eITEM_TYPE::ticket, INT(1), false);
        Item::AddCount(eITEM_TYPE::gold, INT(220), false);
        Quest::AddProgress(eQUEST_TYPE::win, 1);
        Achievement::AddProgress(eACHIEVEMENT_TYPE::win, INT(1));
        Tutorial::SetComplete(eTUTORIAL_TYPE::prologue, flip = !flip);
        _state.ResumeTiming();
        User::Save();
        Item::Save();
        Quest::Save();
        Achievement::Save();
        Tutorial::Save();
        if (_state.range(0) == 1) engine::PreferenceStore::Main().Flush();
    }
    for (auto unload : {User::Unload, Item::Unload, Quest::Unload, Achievement::Unload, Tutorial::Unload})
        unload();
}

BENCHMARK(BM_StageClearSaves)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBuilding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBuilding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveUser)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadUser)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SealAndOpen)->Arg(100)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The start records of every module, so the largest one is plain to see.
template <class Module>
void PrintStartRecord(const char* _name) {
    Module::Unload();
    Module::Use();
    std::printf("start record %-12s %6zu sealed characters\n", _name, Module::SaveDataToString().size());
    Module::Unload();
}

}  // namespace

int main(int _argc, char** _argv) {
    {
        StoreOnDisk disk;
        PrintStartRecord<User>("user");
        PrintStartRecord<Item>("item");
        PrintStartRecord<Building>("building");
        PrintStartRecord<Quest>("quest");
        PrintStartRecord<Achievement>("achievement");
        PrintStartRecord<Npc>("npc");
        PrintStartRecord<Theme>("theme");
        PrintStartRecord<Tutorial>("tutorial");
        Building::Use();
        std::printf("full town     building     %6zu sealed characters\n", FullTown().size());
        Building::Unload();
    }
    benchmark::Initialize(&_argc, _argv);
    if (benchmark::ReportUnrecognizedArguments(_argc, _argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
