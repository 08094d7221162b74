// JSON of plain records: members in declaration order, and lists wrapped as {"items": [...]}.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Inside a plain record: JSON_RECORD(Data, cnts, uses) writes the members in the order given and
// reads them back, keeping a member's default when the JSON lacks it (a record from an older
// build). A member of the wrong JSON type throws nlohmann::json::exception.
#define JSON_RECORD(Type, ...)                                                                    \
    friend void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
    }                                                                                             \
    friend void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        const Type nlohmann_json_default_obj{};                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))   \
    }

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> items;
        JSON_RECORD(Wrapper, items)
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& _array, bool _prettyPrint = false) {
        const nlohmann::ordered_json json = Wrapper<T>{_array};
        return json.dump(_prettyPrint ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    // Throws nlohmann::json::exception when _json is not a wrapper of T.
    template <class T>
    static std::vector<T> FromJson(std::string_view _json) {
        return nlohmann::ordered_json::parse(_json).get<Wrapper<T>>().items;
    }

    // The compact text of any record (the payload of a save record).
    template <class T>
    static std::string ToJson(const T& _record) {
        const nlohmann::ordered_json json = _record;
        return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
};
