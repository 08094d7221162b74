// The game's own readers over the sealed tables, before the build packages them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace datatool {

// Opens the tables named in _tables (file names without ".csv") from _assets, a folder laid out as
// the packaged one (Data/ and Config/), through the modules that read them in the game: every cell
// the game reads as a number, a member name or an item string is read as the game does.
struct GameReadProblem {
    std::string table;  // the file name, as in _tables
    std::string what;   // the game's message, naming the table and the line
};
std::optional<GameReadProblem> ReadLikeTheGame(const std::filesystem::path& _assets,
                                               const std::vector<std::string>& _tables);

}  // namespace datatool
