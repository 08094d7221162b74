// Errors that stop the game.
#include "engine/Errors.h"

#include <fmt/format.h>

namespace engine {

void FailPackagedData(const std::string& _file, int _line, const std::string& _what) {
    if (_line > 0) throw PackagedDataError(fmt::format("{}:{}: {}", _file, _line, _what));
    throw PackagedDataError(fmt::format("{}: {}", _file, _what));
}

}  // namespace engine
