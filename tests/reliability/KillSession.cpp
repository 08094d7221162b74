// The kill test's session, shared by the program that is killed and the test that checks it.
#include "reliability/KillSession.h"

#include <memory>
#include <stdexcept>

#include "data/Localize.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "harness/TestApp.h"
#include "platform/CloudSlot.h"
#include "platform/GameCenter.h"
#include "platform/LocalGameServices.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Cloud.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "reliability/RecordModules.h"
#include "save/SaveRecord.h"
#include "save/User.h"

namespace kill_session {
namespace {

constexpr int STEP_KINDS = 5;
constexpr double HOURS = 3600.0;
constexpr int32_t WIN_GOLD = 220;

// Frames given to an answer of the game services before the session counts it as lost.
constexpr int SERVICE_FRAMES = 600;
constexpr int BUY_KIND = 1;
constexpr int COLLECT_KIND = 2;

std::unique_ptr<testing_support::TestApp> gApp;

template <class Pred>
void StepUntil(Pred _done, const char* _what) {
    for (int i = 0; i < SERVICE_FRAMES && !_done(); ++i) gApp->Step(1);
    if (!_done()) throw std::runtime_error(std::string("the game services never answered: ") + _what);
}

// A stage won: the profile, the reward, the win quest and achievement, then the flush after a win.
// Every step saves each record at most once, so a record is always as one step left it.
void Win() {
    User::SetStage(User::Stage() + 1);
    User::SetPlayCount(User::PlayCount() + 1);
    User::SetWinStreak(User::WinStreak() + 1);
    User::Save();
    Quest::AddProgress(eQUEST_TYPE::win, 1);
    Quest::Save();
    // The gold saves the achievement record, with the win already counted.
    Achievement::AddProgress(eACHIEVEMENT_TYPE::win, INT(1));
    Item::AddCount(eITEM_TYPE::gold, INT(WIN_GOLD), false);
    Item::AddCount(eITEM_TYPE::ticket, INT(1), false);
    Item::Save();
    engine::PreferenceStore::Main().Flush();
}

// The first building on sale that the player can pay for is bought and started.
void Buy() {
    for (int id : Building::GetIds()) {
        if (Building::GetStatus(id) != eBUILDING_STATUS::for_sale) continue;
        const auto book = Building::GetBook(id);
        if (Item::Get(eITEM_TYPE::gold) < book.build_gold ||
            Item::Get(eITEM_TYPE::ticket) < book.build_ticket)
            return;
        Item::CheckCount(eITEM_TYPE::gold, INT(book.build_gold), false, false, false);
        Item::CheckCount(eITEM_TYPE::ticket, INT(book.build_ticket), false, false, false);
        Building::StartBuild(id);
        SaveTogether<Item, Building>();
        return;
    }
}

// Time passes (a new day resets the quests); finished buildings open, and the houses that are full are
// collected all at once.
void Collect() {
    engine::Clock::Main().AdvanceLocal(2 * HOURS);
    User::CheckResetTime();
    for (int id : Building::GetIds()) {
        if (Building::GetStatus(id) == eBUILDING_STATUS::build_complete)
            Building::SetStatus(id, eBUILDING_STATUS::ready);
    }
    int houses = 0;
    const INT gold = Building::GetCollectTotalGold(houses);
    if (houses > 0) {
        Item::AddCount(eITEM_TYPE::gold, gold, false);
        Building::FinishCollectAll();
    }
    SaveTogether<Item, Building>();
}

void ChangeSettings(int _i) {
    User::SetIsSound(!User::IsSound());
    const auto& languages = Localize::ARR_LANGUAGE;
    User::SetLanguage(
        languages[static_cast<size_t>(Localize::GetLanguageIdx(User::Language()) + 1) % languages.size()]);
    User::Save();
    const auto cards = Theme::GetList(eTHEME_TYPE::card);
    const int card = cards[static_cast<size_t>(_i) % cards.size()];
    Theme::SetOpen(card, true);
    Theme::SetCard(card);
    Theme::Save();
}

void SpendItems(int _i) {
    Item::AddCount(eITEM_TYPE::hint, INT(2), false);
    Item::CheckCount(eITEM_TYPE::hint, INT(1), false, false, false);
    Item::AddUseCount(eITEM_TYPE::hint, 1);
    Item::Save();
    Tutorial::SetComplete(static_cast<eTUTORIAL_TYPE>(1 + _i % (static_cast<int>(eTUTORIAL_TYPE::max) - 1)),
                          true);
    Tutorial::Save();
    Npc::SetOpenStatus(1 + _i % Npc::MAX_BOOK_CNT(), 1);
    Npc::Save();
}

// The slot holds the bundle of the last cloud save: loading it takes the progress back there.
void CloudLoad() {
    bool answered = false;
    bool read = false;
    std::string slot;
    GameCenter::Instance()->LoadGame(Cloud::SAVE_KEY(), [&](bool _read, std::string _text) {
        read = _read;
        slot = std::move(_text);
        answered = true;
    });
    StepUntil([&] { return answered; }, "load");
    if (!read) throw std::runtime_error("the slot does not read");
    if (!slot.empty() && !Cloud::StringToSaveData(slot)) throw std::runtime_error("the slot does not apply");
}

void CloudSave() {
    bool saved = false;
    CloudSlot::Save(nullptr, [&](bool _saved) { saved = _saved; });
    StepUntil([&] { return saved; }, "save");
}

}  // namespace

bool IsCloudStep(int _i) {
    return _i % CLOUD_EVERY == 0;
}

bool IsCloudSaveStep(int _i) {
    return _i % CLOUD_EVERY == CLOUD_SAVE_AFTER;
}

std::vector<std::string> SavedTogether(int _i) {
    const int kind = _i % STEP_KINDS;
    if (!IsCloudStep(_i) && !IsCloudSaveStep(_i) && (kind == BUY_KIND || kind == COLLECT_KIND))
        return {"item", "building"};
    return {};
}

void Begin(const std::filesystem::path& _dir) {
    ForgetAllModules();
    gApp = std::make_unique<testing_support::TestApp>(testing_support::TestAppOptions{
        .offscreen = false, .startGame = false, .dataDir = _dir, .clock = {}});
    engine::Settings::Reload();
    engine::Clock::Main().SetLocalTicks(engine::DateTime::ParseIso8601("2026-12-23T08:00:00")->ToTicks());
    engine::Random::Shared().Seed(5);
    LocalGameServices::SetCloudDir(_dir / "cloud");
    GameCenter::SetClient(std::make_unique<LocalGameServices>());
}

void FirstStart() {
    UseAllModules();
    User::CheckResetTime();
    Item::AddCount(eITEM_TYPE::gold, INT(1000), false);
    Item::Save();
    // The first sign-in saves the profile; later cloud saves find the player signed in.
    bool signedIn = false;
    User::Login(true, [&] { signedIn = true; });
    StepUntil([&] { return signedIn; }, "sign-in");
}

void Step(int _i) {
    if (IsCloudStep(_i)) {
        CloudLoad();
        return;
    }
    if (IsCloudSaveStep(_i)) {
        CloudSave();
        return;
    }
    switch (_i % STEP_KINDS) {
        case 0:
            Win();
            break;
        case BUY_KIND:
            Buy();
            break;
        case COLLECT_KIND:
            Collect();
            break;
        case 3:
            ChangeSettings(_i);
            break;
        default:
            SpendItems(_i);
            break;
    }
}

void End() {
    ForgetAllModules();
    gApp.reset();
    GameCenter::SetClient(nullptr);
    LocalGameServices::SetCloudDir({});
}

std::vector<std::string> StoredTexts() {
    std::vector<std::string> texts;
    for (const auto& module : SavedModules())
        texts.push_back(engine::PreferenceStore::Main().GetString(module.key()));
    return texts;
}

}  // namespace kill_session
