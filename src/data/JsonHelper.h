// JSON of plain records: members in declaration order, and lists wrapped as {"items": [...]}.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Inside a plain record: JSON_RECORD(Data, cnts, uses) writes the members in the order given and
// reads them back, keeping a member's default when the JSON lacks it (a record from an older
// build). A member of the wrong JSON type throws nlohmann::json::exception; so does a whole-number
// member (or an element of a list of them) holding anything but a JSON integer that fits its type.
#define JSON_RECORD(Type, ...)                                                                    \
    friend void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
    }                                                                                             \
    friend void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        const Type nlohmann_json_default_obj{};                                                   \
        json_record::RequireObject(nlohmann_json_j);                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_FROM, __VA_ARGS__))                  \
    }
#define JSON_RECORD_FROM(v1) \
    json_record::ReadMember(nlohmann_json_j, #v1, nlohmann_json_t.v1, nlohmann_json_default_obj.v1);

namespace json_record {

// The library's own conversion would truncate a decimal into an integer (undefined behaviour once
// it is past the type's range), wrap an integer that does not fit, and take true as 1.
template <class T>
concept WholeNumber = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

[[noreturn]] inline void Refuse(const nlohmann::ordered_json& _json, const std::string& _what) {
    throw nlohmann::ordered_json::type_error::create(302, _what, &_json);
}

inline void RequireObject(const nlohmann::ordered_json& _json) {
    if (!_json.is_object())
        Refuse(_json, std::string("a record must be an object, not ") + _json.type_name());
}

template <WholeNumber T>
bool Fits(const nlohmann::ordered_json& _json, T& _out) {
    if (_json.is_number_unsigned()) {
        const auto value = _json.get<uint64_t>();
        if (!std::in_range<T>(value)) return false;
        _out = static_cast<T>(value);
        return true;
    }
    if (_json.is_number_integer()) {
        const auto value = _json.get<int64_t>();
        if (!std::in_range<T>(value)) return false;
        _out = static_cast<T>(value);
        return true;
    }
    return false;
}

template <class T>
void ReadValue(const nlohmann::ordered_json& _json, T& _out) {
    if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadValue(_json, raw);
        _out = static_cast<T>(raw);
    } else if constexpr (WholeNumber<T>) {
        if (!Fits(_json, _out))
            Refuse(_json, std::string("not a whole number of its member's range: ") + _json.dump());
    } else if constexpr (IsVector<T>::value) {
        if (!_json.is_array())
            Refuse(_json, std::string("a list must be an array, not ") + _json.type_name());
        T out;
        out.reserve(_json.size());
        for (const auto& element : _json) {
            typename T::value_type value{};
            ReadValue(element, value);
            out.push_back(std::move(value));
        }
        _out = std::move(out);
    } else {
        _json.get_to(_out);
    }
}

template <class T>
void ReadMember(const nlohmann::ordered_json& _json, const char* _name, T& _out, const T& _default) {
    const auto it = _json.find(_name);
    if (it == _json.end()) {
        _out = _default;
    } else {
        ReadValue(*it, _out);
    }
}

}  // namespace json_record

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
