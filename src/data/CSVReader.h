// Reads the text of a packaged table into typed rows, by column name.
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Errors.h"

// A row type names the members that columns may fill:
//
//   struct Book {
//       std::string id;
//       int32_t price = 0;
//       static auto CSVColumns() {
//           return std::array{CSVColumn<Book>{"id", &Book::id}, CSVColumn<Book>{"price", &Book::price}};
//       }
//   };
//
// Members are text (std::string, or std::optional<std::string> to tell an empty cell from ""),
// 8-bit unsigned, 32-bit or 64-bit signed integers, or those integers optional.
template <class T>
struct CSVColumn {
    using Member = std::variant<std::string T::*, std::optional<std::string> T::*, uint8_t T::*, int32_t T::*,
                                int64_t T::*, std::optional<uint8_t> T::*, std::optional<int32_t> T::*,
                                std::optional<int64_t> T::*>;
    std::string_view name;
    Member member;
};

class CSVReader {
public:
    // A comma outside quoted text: one followed by an even number of double quotes to the line's end.
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    // CR LF and LF CR count as one break each.
    static constexpr std::string_view LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
    static constexpr std::string_view TRIM_CHARS = "\"";

    // The rows after line _headerIdx, which names the columns. A bad number, a number out of its
    // member's range, or two equal column names fail with engine::PackagedDataError naming
    // _source and the line.
    template <class T>
    static std::vector<T> MakeList(std::string_view _data, int _headerIdx,
                                   std::string_view _source = "table");

    // The pieces of the reader, shared with the localization table and the data tool. They split
    // exactly as the patterns above do.
    static std::vector<std::string_view> SplitLines(std::string_view _text);
    static std::vector<std::string_view> SplitCells(std::string_view _line);
    // Leading and trailing quotes off, "\n" escapes to line breaks, other backslashes dropped, blanks
    // trimmed.
    static std::string CleanCell(std::string_view _cell);
    static std::string_view TrimBlanks(std::string_view _text);
    // A decimal integer with an optional sign that fits I.
    template <class I>
    static std::optional<I> ParseInteger(std::string_view _text);

private:
    template <class V>
    struct Underlying {
        using type = V;
    };
    template <class V>
    struct Underlying<std::optional<V>> {
        using type = V;
    };
    [[noreturn]] static void Fail(std::string_view _source, size_t _line, std::string_view _column,
                                  std::string_view _what);
    static void CheckHeader(const std::vector<std::string_view>& _header, std::string_view _source,
                            size_t _line);
};

template <class I>
std::optional<I> CSVReader::ParseInteger(std::string_view _text) {
    if (!_text.empty() && _text.front() == '+') {
        _text.remove_prefix(1);
        if (!_text.empty() && _text.front() == '-') return std::nullopt;
    }
    int64_t wide = 0;
    const auto [end, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), wide);
    if (_text.empty() || ec != std::errc() || end != _text.data() + _text.size()) return std::nullopt;
    if (wide < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        wide > static_cast<int64_t>(std::numeric_limits<I>::max())) {
        return std::nullopt;
    }
    return static_cast<I>(wide);
}

template <class T>
std::vector<T> CSVReader::MakeList(std::string_view _data, int _headerIdx, std::string_view _source) {
    std::vector<T> result;
    const auto lines = SplitLines(_data);
    if (lines.size() < 2 || _headerIdx < 0 || static_cast<size_t>(_headerIdx) >= lines.size()) return result;
    const auto header = SplitCells(lines[_headerIdx]);
    CheckHeader(header, _source, _headerIdx);

    // A column is read only when its header cell is exactly a member's name.
    const auto columns = T::CSVColumns();
    std::vector<const CSVColumn<T>*> byCell(header.size(), nullptr);
    for (size_t j = 0; j < header.size(); ++j) {
        for (const auto& column : columns) {
            if (column.name == header[j]) byCell[j] = &column;
        }
    }

    for (size_t line = static_cast<size_t>(_headerIdx) + 1; line < lines.size(); ++line) {
        T row{};
        const auto cells = SplitCells(lines[line]);
        for (size_t j = 0; j < header.size() && j < cells.size(); ++j) {
            if (byCell[j] == nullptr) continue;
            const std::string cell = CleanCell(cells[j]);
            if (cell.empty()) continue;
            std::visit(
                [&](auto _member) {
                    using Value = std::remove_reference_t<decltype(row.*_member)>;
                    if constexpr (std::is_same_v<Value, std::string> ||
                                  std::is_same_v<Value, std::optional<std::string>>) {
                        row.*_member = cell;
                    } else {
                        using Integer = typename Underlying<Value>::type;
                        const auto value = ParseInteger<Integer>(cell);
                        if (!value) {
                            Fail(_source, line, header[j],
                                 "\"" + cell + "\" is not a number that fits " +
                                     std::to_string(std::numeric_limits<Integer>::min()) + ".." +
                                     std::to_string(std::numeric_limits<Integer>::max()));
                        }
                        row.*_member = *value;
                    }
                },
                byCell[j]->member);
        }
        result.push_back(std::move(row));
    }
    return result;
}
