// Errors that stop the game: packaged data that is malformed. Player data never raises these.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised when a packaged file (a table, a deal, a font list) is malformed. main() reports it,
// naming the file and the line, and exits: packaged data must be well formed.
class PackagedDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void FailPackagedData(const std::string& _file, int _line, const std::string& _what);

}  // namespace engine
