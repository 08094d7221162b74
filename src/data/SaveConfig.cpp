// The identifiers every sealed text depends on.
#include "data/SaveConfig.h"

#include "engine/Settings.h"

std::string SaveConfig::AppIdentifier() {
    return engine::Settings::Main().GetString("app.package_name");
}

std::string SaveConfig::RecordName(std::string_view _module) {
    return engine::Settings::Main().GetString("save.records." + std::string(_module));
}
