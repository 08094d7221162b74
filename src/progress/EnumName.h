// Member names of the progression enumerations, as the tables write them, and the per-run row mask.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Errors.h"

// _names[i] is the name of the member of value i; exact case, as the tables spell them.
template <class E, size_t N>
std::optional<E> EnumFromName(const std::array<std::string_view, N>& _names, std::string_view _name) {
    for (size_t i = 0; i < N; ++i) {
        if (_names[i] == _name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// The same for a packaged table: a name that is no member stops the load, naming file and row.
template <class E, size_t N>
E ParseTableEnum(const std::array<std::string_view, N>& _names, std::string_view _name,
                 std::string_view _file, size_t _row, std::string_view _column) {
    const auto value = EnumFromName<E>(_names, _name);
    if (!value) {
        engine::FailPackagedData(std::string(_file), static_cast<int>(_row) + 3,
                                 std::string(_column) + " \"" + std::string(_name) + "\" names no member");
    }
    return *value;
}

// The key that masks cached table numbers for the rest of the run: the low 32 bits of the clock.
inline int32_t NewTableMaskKey() {
    return static_cast<int32_t>(static_cast<uint32_t>(engine::Clock::Main().LocalTicks()));
}
