// The identifiers every sealed text depends on: the application identifier and the record names.
#pragma once

#include <string>
#include <string_view>

// Both live in the packaged settings ("app.package_name", "save.records.<module>"). A record or
// data file sealed under one value opens under that value only, so they never change once shipped.
class SaveConfig {
public:
    static std::string AppIdentifier();
    // The record name of a module ("user", "item", ...); the store key is its MD5.
    static std::string RecordName(std::string_view _module);
};
