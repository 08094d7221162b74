// A scripted session through the modules for the kill test: wins, purchases, building and collecting,
// settings changes, items spent and cloud loads, each step saved the way the game saves it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kill_session {

constexpr int STEPS = 150;
constexpr int CLOUD_EVERY = 25;

// Sets up the packaged data, a fixed clock and seed, and the store in _dir (empty: in memory).
void Begin(const std::filesystem::path& _assets, const std::filesystem::path& _dir);
// The first start: every module used, so the store holds a record of each.
void FirstStart();
// Step _i (1-based) of the session; every change it makes is saved before it returns.
void Step(int _i);
// Whether step _i loads the cloud bundle packed at the cloud step before it (all records in one
// transaction), then packs a new one.
bool IsCloudStep(int _i);
void End();

// The stored text of every record module, in RecordModules() order.
std::vector<std::string> StoredTexts();

}  // namespace kill_session
