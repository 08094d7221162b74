// The kinds of damage a stored record can suffer, each made from a good sealed record.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct DamageKind {
    std::string name;
    // The damaged text made from the good sealed text _sealed stored under store key _key.
    std::function<std::string(const std::string& _key, const std::string& _sealed)> make;
};

const std::vector<DamageKind>& DamageKinds();
