// Splitting and cleaning of table text.
#include "data/CSVReader.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

namespace {
// Cuts table text into lines and cells and cleans single cells. MakeList in the header drives it:
// lines first, then the header's cells and their check, then each row. The split and trimmed
// pieces are views into the caller's text, which must outlive them; CleanCell returns its own
// copy.
constexpr std::string_view BLANKS = " \t\r\n\v\f";
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view _text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < _text.size()) {
        const char c = _text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(_text.substr(start, i - start));
        // Two different break characters in a row make one break, while "\n\n" makes two with an
        // empty line between.
        const bool pair =
            i + 1 < _text.size() && (_text[i + 1] == '\r' || _text[i + 1] == '\n') && _text[i + 1] != c;
        i += pair ? 2 : 1;
        start = i;
    }
    // Text that ends in a break yields a last empty line, and empty text yields one empty line.
    lines.push_back(_text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view _line) {
    // A comma splits when the quotes after it pair up: count them all once, then walk forward.
    size_t quotesAfter = static_cast<size_t>(std::count(_line.begin(), _line.end(), '"'));
    std::vector<std::string_view> cells;
    size_t start = 0;
    // In a,"b,c",d the commas have 2, 1 and 0 quotes after them, so the middle one stays in its
    // cell.
    for (size_t i = 0; i < _line.size(); ++i) {
        if (_line[i] == '"') {
            --quotesAfter;
        } else if (_line[i] == ',' && quotesAfter % 2 == 0) {
            cells.push_back(_line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(_line.substr(start));
    return cells;
}

std::string_view CSVReader::TrimBlanks(std::string_view _text) {
    const size_t first = _text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    const size_t last = _text.find_last_not_of(BLANKS);
    return _text.substr(first, last - first + 1);
}

std::string CSVReader::CleanCell(std::string_view _cell) {
    const size_t first = _cell.find_first_not_of(TRIM_CHARS);
    if (first == std::string_view::npos) return {};
    // Quotes come off before blanks, so a blank outside a quote shields that quote from trimming.
    _cell = _cell.substr(first, _cell.find_last_not_of(TRIM_CHARS) - first + 1);
    std::string out;
    out.reserve(_cell.size());
    for (size_t i = 0; i < _cell.size(); ++i) {
        if (_cell[i] != '\\') {
            out += _cell[i];
        } else if (i + 1 < _cell.size() && _cell[i + 1] == 'n') {
            out += '\n';
            ++i;
        }
    }
    // Trimming after the escapes also removes line breaks they left at either end.
    return std::string(TrimBlanks(out));
}

void CSVReader::Fail(std::string_view _source, size_t _line, std::string_view _column,
                     std::string_view _what) {
    const std::string what =
        _column.empty() ? std::string(_what) : fmt::format("column \"{}\": {}", _column, _what);
    // _line counts from 0, the reported line from 1.
    engine::FailPackagedData(std::string(_source), static_cast<int>(_line + 1), what);
}

void CSVReader::CheckHeader(const std::vector<std::string_view>& _header, std::string_view _source,
                            size_t _line) {
    std::set<std::string_view> names;
    for (const auto cell : _header) {
        const auto name = TrimBlanks(cell);
        // Unnamed columns may repeat.
        if (name.empty()) continue;
        if (!names.insert(name).second)
            Fail(_source, _line, {}, fmt::format("column \"{}\" is named twice", name));
    }
}
