// Member names of the goods kinds.
#include "data/ItemType.h"

#include <array>

namespace {
constexpr std::array<std::string_view, static_cast<size_t>(eITEM_TYPE::max) + 1> NAMES = {
    "none", "gold", "ruby", "ticket", "shuffle", "hint", "undo", "max"};
}

std::optional<eITEM_TYPE> ItemTypeFromName(std::string_view _name) {
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == _name) return static_cast<eITEM_TYPE>(i);
    }
    return std::nullopt;
}

std::string_view ItemTypeName(eITEM_TYPE _type) {
    const auto index = static_cast<size_t>(_type);
    return index < NAMES.size() ? NAMES[index] : std::string_view("none");
}
