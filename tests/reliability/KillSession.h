// A scripted session through the modules for the kill test: wins, purchases, building and collecting,
// settings changes, items spent, cloud saves through the game services and cloud loads, each step
// saved the way the game saves it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kill_session {

constexpr int STEPS = 150;
constexpr int CLOUD_EVERY = 25;
// The cloud save comes this many steps after each cloud load.
constexpr int CLOUD_SAVE_AFTER = 12;

// Sets up a headless app on the data folder _dir (its store, and the local game services' cloud
// folder inside it), a fixed clock and seed.
void Begin(const std::filesystem::path& _dir);
// The first start: every module used, so the store holds a record of each; then a silent sign-in.
void FirstStart();
// Step _i (1-based) of the session; every change it makes is saved before it returns.
void Step(int _i);
// Whether step _i loads the slot that the last cloud save wrote (all records in one transaction).
bool IsCloudStep(int _i);
// Whether step _i saves to the cloud as the settings popup does: the slot, then the profile.
bool IsCloudSaveStep(int _i);
// The records that step _i stores in one commit: either all of them are as it left them or none.
std::vector<std::string> SavedTogether(int _i);
void End();

// The stored text of every record module, in SavedModules() order.
std::vector<std::string> StoredTexts();

}  // namespace kill_session
