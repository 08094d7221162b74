// The kinds of goods and the currency subset, with their member names as tables write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class eITEM_TYPE : uint8_t { none = 0, gold, ruby, ticket, shuffle, hint, undo, max };

enum class eGOODS_TYPE : uint8_t { none = 0, gold, ruby, ticket, max };

// "gold" -> gold; exact case. std::nullopt for a text that names no member.
std::optional<eITEM_TYPE> ItemTypeFromName(std::string_view _name);
std::string_view ItemTypeName(eITEM_TYPE _type);

// A currency converts by number; the table items have no goods type (none).
constexpr eGOODS_TYPE ToGoodsType(eITEM_TYPE _type) {
    return _type >= eITEM_TYPE::gold && _type <= eITEM_TYPE::ticket ? static_cast<eGOODS_TYPE>(_type)
                                                                    : eGOODS_TYPE::none;
}
constexpr eITEM_TYPE ToItemType(eGOODS_TYPE _type) {
    return static_cast<eITEM_TYPE>(_type);
}
