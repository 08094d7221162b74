// Files of the local services: whole-file reads, and writes that replace a file in one step.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace service_files {

std::optional<std::string> Read(const std::filesystem::path& _file);
// Writes a temporary file beside _file, then renames it over _file; false when any step fails.
bool WriteAtomic(const std::filesystem::path& _file, const std::string& _bytes);
// A JSON object from a file; an empty object when the file is missing or damaged (a damaged file
// is kept beside it with ".damaged" added, so nothing the player had is lost without a trace).
nlohmann::json ReadObject(const std::filesystem::path& _file);

}  // namespace service_files
