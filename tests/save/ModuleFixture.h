// SaveFixture with the record modules set up afresh for every test.
#pragma once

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
    static void UnloadAll() {
        User::Unload();
        Item::Unload();
        Achievement::Unload();
        Quest::Unload();
        Building::Unload();
        Npc::Unload();
        Theme::Unload();
        Tutorial::Unload();
        Item::mOnRefresh = nullptr;
        Item::mOnShortage = nullptr;
    }
};
