// The cloud save bundle: the sealed records of all eight modules in one text, and the settings
// popup's two flows that copy it to the saved-game slot and back.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/JsonHelper.h"

class Cloud {
public:
    static constexpr const char* RECORD = "cloud";

    // Each member is a module's sealed text, exactly as it lies in the preference store.
    struct Data {
        std::string achievement;
        std::string building;
        std::string item;
        std::string npc;
        std::string quest;
        std::string theme;
        std::string tutorial;
        std::string user;
        JSON_RECORD(Data, achievement, building, item, npc, quest, theme, tutorial, user)
    };

    // The slot's name: MD5 of the cloud record name.
    static const std::string& SAVE_KEY();

    // The bundle's compact JSON, from the modules' current state.
    static std::string SaveDataToString();
    // Unpacks a bundle into every module and the store. The whole text is read and every member
    // checked first; all of them are then stored in one transaction. A member that is missing
    // or empty keeps that module's state. False, and nothing changed, when the text is empty, is
    // not a bundle, or holds a member that does not open as its module's record.
    static bool StringToSaveData(std::string_view _src);

    // What the settings popup refreshes as the flows go on.
    struct Hooks {
        std::function<void()> onSignedIn;  // the sign-in display
        std::function<void()> onSaved;     // the last-save line
        std::function<void()> onLoaded;    // drop the popup's close action before the restart
    };
    // Sign in, pack, write the slot; a notice tells how it went (117, or 118 with the last save
    // time put back).
    static void SaveToCloud(Hooks _hooks);
    // The question (115), then sign in and read the slot: 116 when empty, 120 when it cannot be
    // read, else 119 whose button restarts the game from "Logo" on the loaded state.
    static void LoadFromCloud(Hooks _hooks);
    // LoadFromCloud after the player said yes.
    static void LoadConfirmed(Hooks _hooks);
};
