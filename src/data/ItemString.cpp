// Item strings: "gold:100|hint:2".
#include <fmt/format.h>

#include "data/CSVReader.h"
#include "data/DataMgr.h"

namespace {

std::vector<std::string_view> SplitAt(std::string_view _text, char _separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= _text.size(); ++i) {
        if (i == _text.size() || _text[i] == _separator) {
            parts.push_back(_text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

[[noreturn]] void Fail(std::string_view _text, std::string_view _piece, std::string_view _what) {
    throw engine::PackagedDataError(fmt::format("item string \"{}\": \"{}\" {}", _text, _piece, _what));
}

// A member name with exact case, or a member's number; "max" counts no goods and is refused.
eITEM_TYPE ParseType(std::string_view _text, std::string_view _piece, std::string_view _name) {
    std::optional<eITEM_TYPE> type = ItemTypeFromName(_name);
    if (!type) {
        const auto number = CSVReader::ParseInteger<int32_t>(_name);
        if (number && *number >= 0 && *number <= static_cast<int32_t>(eITEM_TYPE::max)) {
            type = static_cast<eITEM_TYPE>(*number);
        }
    }
    if (!type || *type == eITEM_TYPE::max) Fail(_text, _piece, "names no kind of goods");
    return *type;
}

void Parse(std::string_view _text, int32_t _encryptKey, std::map<eITEM_TYPE, int32_t>& _dic) {
    for (const auto piece : SplitAt(_text, '|')) {
        if (piece.empty()) continue;
        const auto parts = SplitAt(piece, ':');
        if (parts.size() < 2) Fail(_text, piece, "has no colon");
        const auto name = CSVReader::TrimBlanks(parts[0]);
        if (name.empty()) Fail(_text, piece, "has no name");
        const eITEM_TYPE type = ParseType(_text, piece, name);
        const auto count = CSVReader::ParseInteger<int32_t>(CSVReader::TrimBlanks(parts[1]));
        if (!count) Fail(_text, piece, "has no 32-bit count");
        if (!_dic.emplace(type, *count ^ _encryptKey).second) Fail(_text, piece, "names a kind twice");
    }
}

}  // namespace

void DataMgr::StringToItem(std::string_view _text, std::map<eITEM_TYPE, int32_t>& _dic) {
    Parse(_text, 0, _dic);
}

void DataMgr::StringToItem(std::string_view _text, int32_t _encryptKey, std::map<eITEM_TYPE, int32_t>& _dic) {
    Parse(_text, _encryptKey, _dic);
}
