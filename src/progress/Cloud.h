// The cloud save bundle: the sealed records of every saved module in one text, and back.
#pragma once

#include <string>
#include <string_view>

class Cloud {
public:
    static constexpr const char* RECORD = "cloud";

    // The slot's name: MD5 of the cloud record name.
    static const std::string& SAVE_KEY();

    // The bundle's compact JSON, from the modules' current state: one member per saved module, in
    // the order of SavedModules(), each the module's sealed text exactly as it lies in the
    // preference store.
    static std::string SaveDataToString();
    // Unpacks a bundle into every module and the store. The whole text is read and every member
    // checked first; all of them are then stored in one transaction. A member that is missing
    // or empty keeps that module's state. False, and nothing changed, when the text is empty, is
    // not a bundle, or holds a member that does not open as its module's record.
    static bool StringToSaveData(std::string_view _src);
};
