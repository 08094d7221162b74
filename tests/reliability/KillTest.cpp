// The session killed with SIGKILL at random moments: every step the session had finished is in the
// store, every record opens, and the game starts on what is left, every time.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/DataMgr.h"
#include "engine/PreferenceStore.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "harness/TempDir.h"
#include "platform/LocalGameServices.h"
#include "progress/Item.h"
#include "reliability/KillSession.h"
#include "reliability/Process.h"
#include "reliability/RecordModules.h"
#include "save/SaveRecord.h"
#include "save/User.h"

namespace {

namespace fs = std::filesystem;

// Each kill costs up to one session (under a second), so the suite kills fifty times;
// RELIABILITY_KILLS=300 runs the full count.
constexpr int DEFAULT_KILLS = 50;
constexpr int SESSION_STEPS = kill_session::STEPS;

int KillCount() {
    const char* text = std::getenv("RELIABILITY_KILLS");
    return text != nullptr ? std::atoi(text) : DEFAULT_KILLS;
}

// The last step the journal says was finished; -1 before the first start was.
int LastFinishedStep(const fs::path& _journal) {
    std::istringstream lines(reliability::ReadFile(_journal));
    int last = -1;
    std::string line;
    while (std::getline(lines, line)) {
        if (!lines.eof()) last = std::stoi(line);  // a line without its break was cut short
    }
    return last;
}

class KillTest : public ::testing::Test {
protected:
    // The stored texts after each step of the same session left to run, kept in memory.
    void SetUp() override {
        kill_session::Begin(mReference.Path());
        kill_session::FirstStart();
        mExpected.push_back(kill_session::StoredTexts());
        for (int i = 1; i <= SESSION_STEPS; ++i) {
            kill_session::Step(i);
            mExpected.push_back(kill_session::StoredTexts());
        }
        kill_session::End();
        mResources = std::make_unique<engine::ResourceStore>(CARDHAVEN_ASSET_DIR);
        engine::ResourceStore::SetMain(mResources.get());
        engine::Settings::Reload();
    }
    void TearDown() override { engine::ResourceStore::SetMain(nullptr); }

    // What is wrong with the store in _dir after the session finished step _step; empty when nothing.
    std::string Check(const fs::path& _dir, int _step) {
        auto store = engine::PreferenceStore::Open(_dir);
        if (store->TakeRecoveryNotice()) return "the store did not open and was moved aside";
        bool allLeft = true;
        bool allNext = true;
        const auto together = _step >= 0 && _step < SESSION_STEPS ? kill_session::SavedTogether(_step + 1)
                                                                  : std::vector<std::string>{};
        bool togetherLeft = true;
        bool togetherNext = true;
        for (size_t m = 0; m < SavedModules().size(); ++m) {
            const std::string key = SavedModules()[m].key();
            const std::string text = store->GetString(key);
            const std::string& name = SavedModules()[m].member;
            if (store->HasKey(key + std::string(SaveRecordCore::QUARANTINE_SUFFIX)))
                return name + " was quarantined";
            if (_step < 0) {
                if (!text.empty() && DataMgr::Decrypt(key, text).empty()) return name + " does not open";
                continue;
            }
            const bool asLeft = text == mExpected[_step][m];
            const bool asNext = _step < SESSION_STEPS && text == mExpected[_step + 1][m];
            if (!asLeft && !asNext) return name + " is not as step " + std::to_string(_step) + " left it";
            allLeft = allLeft && asLeft;
            allNext = allNext && asNext;
            if (std::find(together.begin(), together.end(), name) != together.end()) {
                togetherLeft = togetherLeft && asLeft;
                togetherNext = togetherNext && asNext;
            }
        }
        if (!togetherLeft && !togetherNext)
            return "step " + std::to_string(_step + 1) + " stored its records of one commit in part";
        // A cloud load stores every record in one transaction: all of them or none.
        if (_step >= 0 && _step < SESSION_STEPS && kill_session::IsCloudStep(_step + 1) && !allLeft &&
            !allNext) {
            return "the cloud load of step " + std::to_string(_step + 1) + " was stored in part";
        }
        return {};
    }

    // The cloud slot, when a cloud save wrote one: every copy is a whole bundle whose members open.
    static std::string CheckSlot(const fs::path& _dir, bool& _written) {
        _written = false;
        const fs::path cloud = _dir / "cloud";
        if (!fs::exists(cloud)) return {};
        for (const auto& entry : fs::recursive_directory_iterator(cloud)) {
            if (entry.path().extension() != LocalGameServices::COPY_EXTENSION) continue;
            _written = true;
            const std::string file = reliability::ReadFile(entry.path());
            const size_t body = file.find('\n');
            if (body == std::string::npos || !nlohmann::json::accept(file.substr(0, body)))
                return "the slot's header is cut short";
            const auto bundle = nlohmann::json::parse(file.substr(body + 1), nullptr, false);
            if (!bundle.is_object()) return "the slot does not hold a bundle";
            for (const auto& module : SavedModules()) {
                const auto member = bundle.find(module.member);
                if (member == bundle.end() || !member->is_string() ||
                    DataMgr::Decrypt(module.key(), member->get<std::string>()).empty())
                    return "the slot's " + std::string(module.member) + " does not open";
            }
        }
        return {};
    }

    testing_support::TempDir mReference;
    std::vector<std::vector<std::string>> mExpected;
    std::unique_ptr<engine::ResourceStore> mResources;
};

TEST_F(KillTest, NothingSavedIsLostAndTheGameStartsAfterEveryKill) {
    for (size_t m = 0; m < SavedModules().size(); ++m) {
        ASSERT_NE(mExpected.front()[m], mExpected.back()[m])
            << "the session never changes " << SavedModules()[m].member;
    }
    // The first cloud load takes the goods back to where the first cloud save packed them, and
    // each cloud save stores the profile with its moment.
    constexpr int LOAD = kill_session::CLOUD_EVERY;
    constexpr int SAVE = kill_session::CLOUD_SAVE_AFTER;
    const auto indexOf = [](std::string_view _member) {
        const auto& modules = SavedModules();
        return static_cast<size_t>(std::find_if(modules.begin(), modules.end(),
                                                [&](const SavedModule& _m) { return _member == _m.member; }) -
                                   modules.begin());
    };
    const size_t USER = indexOf(User::RECORD);
    const size_t ITEM = indexOf(Item::RECORD);
    ASSERT_LT(std::max(USER, ITEM), SavedModules().size());
    ASSERT_TRUE(kill_session::IsCloudSaveStep(SAVE) && kill_session::IsCloudStep(LOAD));
    ASSERT_EQ(mExpected[LOAD][ITEM], mExpected[SAVE][ITEM]);
    ASSERT_NE(mExpected[LOAD][ITEM], mExpected[LOAD - 1][ITEM]);
    ASSERT_NE(mExpected[SAVE][USER], mExpected[SAVE - 1][USER]);
    bool slotWritten = false;
    ASSERT_EQ(CheckSlot(mReference.Path(), slotWritten), "");
    ASSERT_TRUE(slotWritten) << "the cloud saves wrote no slot";
    const fs::path session = fs::path(CARDHAVEN_BIN_DIR) / "kill_session";
    const fs::path game = fs::path(CARDHAVEN_BIN_DIR) / "cardhaven";
    testing_support::TempDir work;

    // One run left alone: how long a session takes, and that it ends where the reference ends.
    const auto started = std::chrono::steady_clock::now();
    const auto whole = reliability::Run(
        {session.string(), (work / "whole").string(), (work / "whole.journal").string()}, work / "whole.log");
    const auto length = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(whole.exit.code, 0) << whole.output;
    ASSERT_EQ(LastFinishedStep(work / "whole.journal"), SESSION_STEPS);
    ASSERT_EQ(Check(work / "whole", SESSION_STEPS), "");
    ASSERT_NE(Check(work / "whole", SESSION_STEPS - 10), "") << "the check must tell the steps apart";

    // The first run may have shared the machine with other tests; when a session finishes before its
    // kill, later delays are drawn below the delay it beat, so the kills keep landing inside sessions.
    std::mt19937 random(1223);
    int64_t limit = std::chrono::duration_cast<std::chrono::microseconds>(length).count();
    const int kills = KillCount();
    int killed = 0;
    int runs = 0;
    int duringFirstStart = 0;
    int stepsLeft = 0;
    int withSlot = 0;
    for (; killed < kills && runs < 4 * kills; ++runs) {
        const fs::path dir = work / ("kill" + std::to_string(runs));
        const fs::path journal = work / ("kill" + std::to_string(runs) + ".journal");
        const pid_t pid =
            reliability::Spawn({session.string(), dir.string(), journal.string()}, work / "kill.log");
        const int64_t delay = std::uniform_int_distribution<int64_t>(0, limit)(random);
        usleep(static_cast<useconds_t>(delay));
        kill(pid, SIGKILL);
        const auto exit = reliability::Wait(pid);
        if (exit.signal == SIGKILL) {
            ++killed;
        } else {
            ASSERT_EQ(exit.code, 0) << "run " << runs << " ended on its own with a failure";
            limit = std::max<int64_t>(1000, delay * 3 / 4);
        }
        const int step = LastFinishedStep(journal);
        duringFirstStart += step < 0;
        stepsLeft += step < 0 ? 0 : SESSION_STEPS - step;
        ASSERT_EQ(Check(dir, step), "") << "run " << runs << " after step " << step;
        bool written = false;
        ASSERT_EQ(CheckSlot(dir, written), "") << "run " << runs << " after step " << step;
        withSlot += written;

        const auto start = reliability::Run({game.string(), "--headless", "--frames", "5", "--data-dir",
                                             dir.string(), "--clock", "2026-12-24T09:00:00"},
                                            work / "game.log");
        ASSERT_EQ(start.exit.code, 0) << "run " << runs << ": the game did not start\n" << start.output;
        auto store = engine::PreferenceStore::Open(dir);
        for (const auto& module : SavedModules()) {
            const std::string text = store->GetString(module.key());
            EXPECT_TRUE(text.empty() || !DataMgr::Decrypt(module.key(), text).empty())
                << "run " << runs << ": " << module.member << " does not open after the start";
        }
        fs::remove_all(dir);
    }
    EXPECT_EQ(killed, kills) << "the kills must land inside sessions";
    std::printf(
        "%d runs, %d killed inside the session (%d during the first start), %d game starts, %.1f steps "
        "left on average, %d with a cloud slot written\n",
        runs, killed, duringFirstStart, runs, runs ? static_cast<double>(stepsLeft) / runs : 0.0, withSlot);
}

}  // namespace
