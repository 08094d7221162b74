// SaveFixture with the record modules set up afresh for every test.
#pragma once

#include "harness/Modules.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "save/SaveFixture.h"
#include "save/User.h"

class ModuleFixture : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        UnloadAll();
    }
    void TearDown() override {
        UnloadAll();
        SaveFixture::TearDown();
    }
    // The next start of the game: memory forgotten, the store reopened from its file.
    void Restart() {
        UnloadAll();
        Reopen();
    }
    // No shop runs here to own the shortage hook, so a test that sets one must not leave it behind.
    static void UnloadAll() {
        testing_support::ForgetAllModules();
        Item::mOnShortage = nullptr;
    }
};
