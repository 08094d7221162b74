// Generated hostile cloud bundles: missing, duplicate, extra, oversized and wrongly typed members,
// damaged records, and well-sealed records full of negative counts, unknown ids and lists past the
// tables. None may crash the game, and each is applied whole or not at all.
#include <cstdlib>
#include <memory>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/DataMgr.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Cloud.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "reliability/Damage.h"
#include "reliability/RecordModules.h"
#include "save/User.h"

namespace {

using Json = nlohmann::ordered_json;

// The suite tries one bundle in twenty (a dozen milliseconds each, some 300 ms under the
// sanitizers); RELIABILITY_BUNDLES=10000 runs the full set.
constexpr int DEFAULT_BUNDLES = 500;
constexpr size_t OVERSIZED = 2 * 1024 * 1024;

int BundleCount() {
    const char* text = std::getenv("RELIABILITY_BUNDLES");
    return text != nullptr ? std::atoi(text) : DEFAULT_BUNDLES;
}

// What a member brings, and whether its module can take it.
enum class Kind { omitted, null, empty, good, hostile, damaged, wrongType, oversized };

// Reads every module the way the town and the table do, touching each id and index it holds.
void UseEveryState() {
    UseAllModules();
    for (int order = 1; order <= 3; ++order) User::GetRewardStage(order);
    User::Language();
    for (int t = 0; t < static_cast<int>(eITEM_TYPE::max); ++t)
        Item::Get(static_cast<eITEM_TYPE>(t)).ToString();
    for (int id : Building::GetIds()) {
        Building::GetStatus(id);
        Building::GetCollectTime(id);
        Building::GetCollectGold(id);
    }
    int count = 0;
    Building::GetCollectTotalGold(count);
    Building::GetTotalCollectGoldPerHour();
    for (int i = 0; i < 4; ++i) {
        Quest::Get(i);
        Quest::GetGoal(i);
        Quest::GetProgress(i);
    }
    for (int t = 1; t < static_cast<int>(eACHIEVEMENT_TYPE::max); ++t) {
        const auto type = static_cast<eACHIEVEMENT_TYPE>(t);
        Achievement::GetProgress(type);
        Achievement::GetGoal(type);
        Achievement::IsComplete(type);
    }
    Achievement::GetTotalCompleteCount();
    for (int type = 0; type < 2; ++type) {
        Npc::GetOpenList(type);
        Npc::GetMission(type);
        Npc::GetMissionStatus(type);
        Npc::GetMissionRemainTime(type);
    }
    Theme::Card();
    Theme::Board();
    Theme::GetList(eTHEME_TYPE::card);
    Theme::GetList(eTHEME_TYPE::board);
    for (int t = 0; t < static_cast<int>(eTUTORIAL_TYPE::max); ++t)
        Tutorial::IsComplete(static_cast<eTUTORIAL_TYPE>(t));
}

// Numbers and texts that no table row or counter holds, and lists far longer than the tables.
void MakeHostile(Json& _json, std::mt19937& _random) {
    static const int64_t NUMBERS[] = {-1, -2147483648LL, 2147483647, 4294967296LL, 255, 99999, 0, 7};
    static const char* const TEXTS[] = {"-5", "1E+9999", "", "-1.5E+3", "99999999999999999999999"};
    if (_json.is_number_integer() || _json.is_number_unsigned()) {
        if (_random() % 3 == 0) _json = NUMBERS[_random() % std::size(NUMBERS)];
    } else if (_json.is_string()) {
        if (_random() % 3 == 0) _json = TEXTS[_random() % std::size(TEXTS)];
    } else if (_json.is_array()) {
        for (auto& item : _json) MakeHostile(item, _random);
        if (!_json.empty() && _random() % 4 == 0) {
            const Json copy = _json.back();
            const size_t extra = 1 + _random() % 300;
            for (size_t i = 0; i < extra; ++i) _json.push_back(copy);
        }
    } else if (_json.is_object()) {
        for (auto& [name, value] : _json.items()) MakeHostile(value, _random);
    }
}

class HostileBundles : public ::testing::Test {
protected:
    void SetUp() override {
        mResources = std::make_unique<engine::ResourceStore>(CARDHAVEN_ASSET_DIR);
        engine::ResourceStore::SetMain(mResources.get());
        engine::Settings::Reload();
        engine::Clock::Main().Reset(engine::Clock::Mode::Fixed);
        engine::Clock::Main().SetLocalTicks(engine::DateTime::ParseIso8601("2026-12-23T12:00:00")->ToTicks());
        engine::Random::Shared().Seed(11);

        // The good records a bundle may bring: another player's progress.
        auto donor = engine::PreferenceStore::Open({});
        engine::PreferenceStore::SetMain(donor.get());
        ForgetAllModules();
        UseAllModules();
        MakeProgressInEveryModule();
        User::SetStage(40);
        User::Save();
        for (const auto& module : SavedModules()) mGood.push_back(module.pack());
        ForgetAllModules();

        mStore = engine::PreferenceStore::Open({});
        engine::PreferenceStore::SetMain(mStore.get());
        UseAllModules();
    }
    void TearDown() override {
        ForgetAllModules();
        engine::PreferenceStore::SetMain(nullptr);
        engine::ResourceStore::SetMain(nullptr);
    }

    // The text of a member of kind _kind for module _index, as JSON.
    std::string Member(size_t _index, Kind _kind, std::mt19937& _random) {
        const SavedModule& module = SavedModules()[_index];
        switch (_kind) {
            case Kind::null:
                return "null";
            case Kind::empty:
                return "\"\"";
            case Kind::good:
                return Json(mGood[_index]).dump();
            case Kind::hostile: {
                Json payload = Json::parse(DataMgr::Decrypt(module.key(), mGood[_index]));
                MakeHostile(payload, _random);
                return Json(DataMgr::Encrypt(module.key(), payload.dump())).dump();
            }
            case Kind::damaged: {
                const auto& kinds = DamageKinds();
                const DamageKind* kind = nullptr;
                do {
                    kind = &kinds[_random() % kinds.size()];
                } while (kind->name == "empty text" || kind->name.find("10 MB") != std::string::npos);
                return Json(kind->make(module.key(), mGood[_index])).dump();
            }
            case Kind::wrongType:
                return _random() % 2 ? "12" : "{\"items\": []}";
            case Kind::oversized:
                return Json(std::string(OVERSIZED, 'A')).dump();
            case Kind::omitted:
                break;
        }
        return {};
    }

    std::vector<std::string> Stored() const {
        std::vector<std::string> texts;
        for (const auto& module : SavedModules()) texts.push_back(mStore->GetString(module.key()));
        return texts;
    }

    std::unique_ptr<engine::ResourceStore> mResources;
    std::unique_ptr<engine::PreferenceStore> mStore;
    std::vector<std::string> mGood;
};

TEST_F(HostileBundles, NoneCrashesAndEachIsTakenWholeOrNotAtAll) {
    std::mt19937 random(20261223);
    const int bundles = BundleCount();
    int taken = 0;
    for (int n = 0; n < bundles; ++n) {
        // Most members are fine, so that the one bad member is what decides.
        std::vector<std::string> pieces;
        std::vector<std::string> brought(SavedModules().size());
        bool mustRefuse = false;
        bool mustTake = true;
        const bool duplicate = random() % 10 == 0;
        for (size_t i = 0; i < SavedModules().size(); ++i) {
            const unsigned roll = random() % 100;
            Kind kind = roll < 45   ? Kind::good
                        : roll < 75 ? Kind::hostile
                        : roll < 82 ? Kind::omitted
                        : roll < 85 ? Kind::null
                        : roll < 88 ? Kind::empty
                        : roll < 94 ? Kind::damaged
                        : roll < 97 ? Kind::wrongType
                                    : Kind::oversized;
            if (kind == Kind::hostile) mustTake = false;  // it may or may not read as its module's record
            if (kind == Kind::damaged || kind == Kind::wrongType || kind == Kind::oversized)
                mustRefuse = true;
            if (kind == Kind::omitted) continue;
            const std::string value = Member(i, kind, random);
            pieces.push_back(Json(SavedModules()[i].member).dump() + ":" + value);
            if (kind == Kind::good || kind == Kind::hostile)
                brought[i] = Json::parse(value).get<std::string>();
            if (duplicate && i == 0) {
                pieces.push_back(Json(SavedModules()[i].member).dump() + ":" + Member(i, Kind::good, random));
                mustTake = false;
                mustRefuse = false;
            }
        }
        if (random() % 5 == 0)
            pieces.push_back("\"extra\":" + Json(std::string(random() % 1000, 'x')).dump());
        if (random() % 20 == 0) pieces.push_back("\"negative\":-1");
        std::string bundle = "{";
        for (size_t i = 0; i < pieces.size(); ++i) bundle += (i ? "," : "") + pieces[i];
        bundle += "}";

        const std::vector<std::string> before = Stored();
        std::vector<std::string> inMemory;
        for (const auto& module : SavedModules()) inMemory.push_back(module.pack());
        const bool applied = Cloud::StringToSaveData(bundle);
        const std::vector<std::string> after = Stored();
        if (mustRefuse) {
            EXPECT_FALSE(applied) << "bundle " << n;
        } else if (mustTake) {
            EXPECT_TRUE(applied) << "bundle " << n;
        }
        for (size_t i = 0; i < after.size(); ++i) {
            const std::string& name = SavedModules()[i].member;
            if (!applied) {
                ASSERT_EQ(after[i], before[i]) << "bundle " << n << " was refused but changed " << name;
            } else if (duplicate && i == 0) {
                continue;  // which of the two copies counts is the JSON reader's choice
            } else if (brought[i].empty()) {
                // A module the bundle does not bring keeps the state it had, and stores it again.
                ASSERT_EQ(after[i], inMemory[i]) << "bundle " << n << " changed " << name;
            } else {
                ASSERT_EQ(after[i], brought[i]) << "bundle " << n << " left " << name;
            }
        }
        taken += applied;
        UseEveryState();
    }
    // Both outcomes occur often, so each branch above is exercised: about 9 % of these bundles are
    // taken, whatever the seed or the count.
    EXPECT_GT(taken, bundles / 20);
    EXPECT_LT(taken, bundles - bundles / 10);
    RecordProperty("bundles", bundles);
    RecordProperty("taken", taken);
    std::printf("%d hostile bundles, %d taken whole, %d refused whole\n", bundles, taken, bundles - taken);
}

TEST_F(HostileBundles, NotABundleChangesNothing) {
    const std::vector<std::string> before = Stored();
    for (const char* text : {"", "null", "[]", "42", "\"user\"", "{", "{\"user\": 5}", "{\"user\": [\"x\"]}",
                             "{\"user\": {\"a\": 1}}", "{\"item\": true}"}) {
        EXPECT_FALSE(Cloud::StringToSaveData(text)) << text;
        EXPECT_EQ(Stored(), before) << text;
    }
}

}  // namespace
