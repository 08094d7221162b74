// Every module that keeps a save record, listed once: the cloud bundle packs them in this order, and
// the tests forget, open and damage the modules through the same list.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct SavedModule {
    const char* member;                // the bundle's member and the record's name
    const std::string& (*key)();       // where the record lies in the preference store
    std::string (*pack)();             // the sealed record of the state in memory
    void (*unpack)(std::string_view);  // a sealed record into memory (a damaged one clears)
    void (*use)();                     // first use: the table and the record read
    void (*save)();
    void (*unload)();     // memory forgotten; the record is read again on next use
    void (*clearBook)();  // the table forgotten too; none for the profile
};

inline constexpr size_t SAVED_MODULE_CNT = 8;

// achievement, building, item, npc, quest, theme, tutorial, user.
const std::array<SavedModule, SAVED_MODULE_CNT>& SavedModules();
