// The preference store: values by key that survive a killed process and a damaged file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/PreferenceStore.h"
#include "harness/TempDir.h"

using engine::PreferenceStore;
using testing_support::TempDir;

TEST(PreferenceStore, TextsAndIntegersRoundTripAcrossReopening) {
    TempDir dir;
    {
        auto store = PreferenceStore::Open(dir.Path());
        store->SetString("name", "Ttakji \xED\x95\x9C\xEA\xB8\x80");
        store->SetInt("gold", 9'000'000'000LL);
        store->SetString("empty", "");
        store->SetInt("replaced", 1);
        store->SetString("replaced", "now a text");
        store->SetInt("gone", 5);
        store->DeleteKey("gone");
    }
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(store->GetString("name"), "Ttakji \xED\x95\x9C\xEA\xB8\x80");
    EXPECT_EQ(store->GetInt("gold"), 9'000'000'000LL);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("replaced"), "now a text");
    EXPECT_EQ(store->GetInt("replaced", -1), -1) << "a text is no integer";
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->TakeRecoveryNotice());
}

TEST(PreferenceStore, AValueSetJustBeforeAKillIsThereAfterwards) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PreferenceStore::Open(dir.Path());
        for (int i = 0; i < 50; ++i) store->SetInt("count", i);
        store->SetString("last", "written before the kill");
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        pause();  // killed here, without any flush or close
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("count"), 49);
    EXPECT_EQ(store->GetString("last"), "written before the kill");
    EXPECT_FALSE(store->TakeRecoveryNotice());
}

TEST(PreferenceStore, ADamagedFileIsMovedAsideAndTheGameSaysSoOnce) {
    TempDir dir;
    {
        std::ofstream junk(dir / PreferenceStore::FILE_NAME, std::ios::binary);
        junk << std::string(4096, '\x5A');
    }
    auto store = PreferenceStore::Open(dir.Path());
    const auto notice = store->TakeRecoveryNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(std::filesystem::exists(*notice));
    EXPECT_NE(notice->filename().string().find("prefs.db.damaged-"), std::string::npos);
    EXPECT_FALSE(store->TakeRecoveryNotice());

    store->SetInt("fresh", 7);
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(dir.Path())->GetInt("fresh"), 7);
}

TEST(PreferenceStore, FlushFoldsTheLogIntoTheDatabaseFile) {
    TempDir dir;
    auto store = PreferenceStore::Open(dir.Path());
    store->SetString("k", std::string(10000, 'x'));
    store->Flush();
    std::filesystem::path wal = dir / PreferenceStore::FILE_NAME;
    wal += "-wal";
    EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);
    EXPECT_GT(std::filesystem::file_size(dir / PreferenceStore::FILE_NAME), 10000u);
}

TEST(PreferenceStore, SetAllStoresEveryValueTogether) {
    TempDir dir;
    {
        auto store = PreferenceStore::Open(dir.Path());
        store->SetString("a", "old");
        EXPECT_TRUE(
            store->SetAll({{"a", std::string("new")}, {"b", int64_t{2}}, {"c", std::string("three")}}));
        EXPECT_EQ(store->GetString("a"), "new");
    }
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(store->GetString("a"), "new");
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_EQ(store->GetString("c"), "three");
}
