// The load/save pattern of a module record, with a small module of its own.
#include <gtest/gtest.h>

#include "data/DataMgr.h"
#include "data/UtilCrypto.h"
#include "save/INT.h"
#include "save/SaveFixture.h"
#include "save/SaveRecord.h"

namespace {

// A module in the shape of the game's: a big count and a list, held in memory between saves.
class Probe final : public SaveRecord<Probe> {
public:
    static constexpr const char* RECORD = "tutorial";

    struct Step {
        int32_t id = 0;
        bool done = false;
        JSON_RECORD(Step, id, done)
    };
    struct Data {
        std::string gold = "0";
        std::vector<Step> steps;
        JSON_RECORD(Data, gold, steps)
    };
    struct State {
        INT gold;
        std::vector<Step> steps;
    };

    static void Clear() { sState = State{INT(0), {}}; }
    static std::string SaveDataToString() {
        Use();
        return Seal(Data{sState.gold.ToString(), sState.steps});
    }
    static void StringToSaveData(std::string_view _src) {
        Use();
        const auto state = Open<State>(_src, [](const nlohmann::ordered_json& _json) {
            const auto data = _json.get<Data>();
            return State{INT::Parse(data.gold), data.steps};
        });
        if (state) sState = *state;
    }
    static State& Get() {
        Use();
        return sState;
    }
    static void Seed(int _gold) { Get() = State{INT(_gold), {{1, true}, {2, false}}}; }

private:
    static inline State sState;
};

class SaveRecordTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Probe::Unload();
    }
    void TearDown() override {
        Probe::Unload();
        SaveFixture::TearDown();
    }
    std::string Key() { return Probe::SAVE_KEY(); }
    std::string Sealed(const std::string& _payload) { return DataMgr::Encrypt(Key(), _payload); }
    // A restart of the game: the store reopened from disk and the module set up again.
    void Restart() {
        Probe::Unload();
        Reopen();
    }
};

}  // namespace

TEST_F(SaveRecordTest, StoreKeyIsTheDigestOfTheRecordName) {
    EXPECT_EQ(Key(), Util::Md5Sum("tutorial"));
    EXPECT_EQ(Key().size(), 32u);
}

TEST_F(SaveRecordTest, FirstUseWritesTheStartState) {
    EXPECT_FALSE(Store().HasKey(Key()));
    EXPECT_EQ(Probe::Get().gold, 0);
    ASSERT_TRUE(Store().HasKey(Key()));
    EXPECT_EQ(DataMgr::Decrypt(Key(), Store().GetString(Key())), R"({"gold":"0","steps":[]})");
    EXPECT_FALSE(Store().HasKey(Key() + ".backup"));
}

TEST_F(SaveRecordTest, SavedStateSurvivesARestart) {
    Probe::Seed(0);
    Probe::Get().gold = INT(mpz_class("123456789012345678901234567890"));
    Probe::Save();
    Restart();
    EXPECT_EQ(Probe::Get().gold.ToString(), "123456789012345678901234567890");
    ASSERT_EQ(Probe::Get().steps.size(), 2u);
    EXPECT_TRUE(Probe::Get().steps[0].done);
}

TEST_F(SaveRecordTest, StringRoundTripGivesAnEqualState) {
    Probe::Seed(77);
    const std::string sealed = Probe::SaveDataToString();
    Probe::Clear();
    Probe::StringToSaveData(sealed);
    EXPECT_EQ(Probe::Get().gold, 77);
    EXPECT_EQ(Probe::Get().steps.size(), 2u);
}

TEST_F(SaveRecordTest, EverySaveKeepsThePreviousGoodTextAsBackup) {
    Probe::Seed(1);
    Probe::Save();
    const std::string first = Store().GetString(Key());
    Probe::Get().gold = INT(2);
    Probe::Save();
    EXPECT_EQ(Store().GetString(Key() + ".backup"), first);
    EXPECT_EQ(DataMgr::Decrypt(Key(), Store().GetString(Key() + ".backup")),
              R"({"gold":"1","steps":[{"id":1,"done":true},{"id":2,"done":false}]})");
}

// Each of these reads as no record: the module starts cleared, and the stored text is kept in
// quarantine before the next save replaces it.
TEST_F(SaveRecordTest, UnreadableRecordsAreQuarantinedNotDestroyed) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"broken seal", DataMgr::Encrypt(Util::Md5Sum("quest"), R"({"gold":"5","steps":[]})")},
        {"not base64", "this is not a record"},
        {"not whole blocks", Sealed(R"({"gold":"5","steps":[]})").substr(4)},
        {"payload not JSON", Sealed("gold=5")},
        {"member of the wrong type", Sealed(R"({"gold":5,"steps":[]})")},
        {"number that does not parse", Sealed(R"({"gold":"12x","steps":[]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store().DeleteAll();
        Probe::Unload();
        Probe::Seed(9);
        Probe::Save();
        const std::string good = Store().GetString(Key());
        Probe::Get().gold = INT(10);
        Probe::Save();
        // The damage hits the newest text; the one before it is the backup.
        Store().SetString(Key(), c.text);
        Restart();

        EXPECT_EQ(Probe::Get().gold, 0);
        EXPECT_TRUE(Probe::Get().steps.empty());
        EXPECT_EQ(Store().GetString(Key()), c.text) << "loading alone changes nothing";
        Probe::Get().gold = INT(3);
        Probe::Save();
        EXPECT_EQ(Store().GetString(Key() + ".quarantine"), c.text);
        EXPECT_EQ(Store().GetString(Key() + ".backup"), good) << "the last good record is still there";
    }
}

TEST_F(SaveRecordTest, DamagedTextFromElsewhereLeavesTheStateAlone) {
    Probe::Seed(42);
    Probe::StringToSaveData("garbage");
    EXPECT_EQ(Probe::Get().gold, 42);
    Probe::StringToSaveData(Sealed(R"({"gold":"1e-5","steps":[]})"));
    EXPECT_EQ(Probe::Get().gold, 42) << "a negative exponent does not parse";
}

TEST(JsonHelper, ListsTravelInsideAnItemsObject) {
    const std::vector<Probe::Step> steps{{3, true}, {4, false}};
    const std::string json = JsonHelper::ToJson(steps);
    EXPECT_EQ(json, R"({"items":[{"id":3,"done":true},{"id":4,"done":false}]})");
    const auto back = JsonHelper::FromJson<Probe::Step>(json);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].id, 3);
    EXPECT_FALSE(back[1].done);
    EXPECT_NE(JsonHelper::ToJson(steps, true).find("\n    \"items\": ["), std::string::npos);
    EXPECT_EQ(JsonHelper::ToJson(std::vector<Probe::Step>{}), R"({"items":[]})");
    EXPECT_THROW(JsonHelper::FromJson<Probe::Step>(R"([{"id":1}])"), nlohmann::json::exception)
        << "a bare array is not a list record";
    EXPECT_EQ(JsonHelper::FromJson<Probe::Step>(R"({"items":[{"id":5}]})")[0].done, false)
        << "a member the JSON lacks keeps its default";
}

namespace {

// A second module for the saves of two records in one commit.
class Counter final : public SaveRecord<Counter> {
public:
    static constexpr const char* RECORD = "quest";
    struct Data {
        int32_t count = 0;
        JSON_RECORD(Data, count)
    };
    static void Clear() { sCount = 0; }
    static std::string SaveDataToString() {
        Use();
        return Seal(Data{sCount});
    }
    static void StringToSaveData(std::string_view _src) {
        Use();
        const auto data =
            Open<Data>(_src, [](const nlohmann::ordered_json& _json) { return _json.get<Data>(); });
        if (data) sCount = data->count;
    }
    static int32_t& Count() {
        Use();
        return sCount;
    }

private:
    static inline int32_t sCount = 0;
};

}  // namespace

TEST_F(SaveRecordTest, SavingTogetherStoresEveryRecordAndKeepsWhatEachReplaces) {
    Counter::Unload();
    Probe::Seed(9);
    Counter::Count() = 1;
    SaveTogether<Probe, Counter>();
    const std::string probeBefore = Store().GetString(Key());
    EXPECT_EQ(probeBefore, Probe::SaveDataToString());
    EXPECT_EQ(Store().GetString(Counter::SAVE_KEY()), Counter::SaveDataToString());

    Store().SetString(Counter::SAVE_KEY(), "damaged");
    Probe::Get().gold = INT(20);
    Counter::Count() = 2;
    SaveTogether<Probe, Counter>();
    EXPECT_EQ(Store().GetString(Key() + ".backup"), probeBefore);
    EXPECT_EQ(Store().GetString(Counter::SAVE_KEY() + ".quarantine"), "damaged");

    Counter::Unload();
    Restart();
    EXPECT_EQ(Probe::Get().gold, 20);
    EXPECT_EQ(Counter::Count(), 2);
    Counter::Unload();
}
