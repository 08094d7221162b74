// Every module that keeps a record, behind one table: its name, store key, set-up and saved text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct RecordModule {
    std::string name;                  // the cloud bundle's member name
    std::function<std::string()> key;  // SAVE_KEY()
    std::function<void()> use;         // first use: table and record read
    std::function<void()> save;
    std::function<std::string()> text;           // SaveDataToString() of the state in memory
    std::function<void(std::string_view)> open;  // StringToSaveData()
};

// In the order the town touches them at start.
const std::vector<RecordModule>& RecordModules();

// Forgets every module's state and table, as a new start of the game does.
void ForgetAllModules();
// Uses every module in table order.
void UseAllModules();
// Moves every module away from its start state through its own operations, and saves each.
void MakeProgressInEveryModule();

// The salt a record under store key _key is enciphered with, as the record layer builds it.
std::string RecordSalt(const std::string& _key);
