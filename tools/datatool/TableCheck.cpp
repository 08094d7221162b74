// Checks of table sources.
#include "TableCheck.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "data/CSVReader.h"

namespace datatool {

namespace {

// A 0-based index into Source::lines, so it means the second line of the file.
// LOCALIZE_HEADING_LINES is a count and therefore also the index of the first text line.
constexpr size_t HEADER_LINE = 1;
constexpr size_t LOCALIZE_HEADING_LINES = 2;
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// _cell must be a view into the characters of _line, because the column is the distance between
// the two pointers. In 7,abc the cell abc starts at offset 2, which gives column 3; the distance
// is counted in bytes.
size_t ColumnOf(std::string_view _line, std::string_view _cell) {
    return static_cast<size_t>(_cell.data() - _line.data()) + 1;
}

// Takes a 0-based line index but a column that is already 1-based, or 0 for the whole line; only
// the line is shifted here.
Problem At(const Source& _source, size_t _lineIndex, size_t _column, std::string _what) {
    return Problem{_source.file, _lineIndex + 1, _column, std::move(_what)};
}

// Quotes that do not pair up leave the splitter's idea of "inside quotes" to the rest of the line.
std::optional<Problem> CheckQuotes(const Source& _source, size_t _index) {
    const std::string_view line = _source.lines[_index];
    size_t open = std::string_view::npos;
    size_t count = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '"') continue;
        // Quotes number 1, 3, 5 and so on open, the others close, so a doubled quote inside a
        // quoted cell closes and reopens and keeps the count even. With an odd total, open is left
        // on the unpaired quote: in 1,"a it is offset 2, reported as column 3.
        if (count++ % 2 == 0) open = i;
    }
    if (count % 2 != 0) return At(_source, _index, open + 1, "a double quote is not closed");
    return std::nullopt;
}

// When this returns no problem, every line after the header has exactly _cellCount cells, and the
// callers index cells without a bounds check on the strength of that. A header with no rows below
// it passes.
std::optional<Problem> CheckRows(const Source& _source, size_t _headerIndex, size_t _cellCount) {
    for (size_t index = _headerIndex + 1; index < _source.lines.size(); ++index) {
        const std::string_view line = _source.lines[index];
        if (CSVReader::TrimBlanks(line).empty()) return At(_source, index, 0, "empty line");
        // Comes before the split, since an unpaired quote would make the cell count below
        // misleading.
        if (auto problem = CheckQuotes(_source, index)) return problem;
        const auto cells = CSVReader::SplitCells(line);
        // A row that is too long is reported at its first surplus cell. One that is too short is
        // reported just past its end: 1,2 under three columns gives column 4.
        if (cells.size() > _cellCount) {
            return At(_source, index, ColumnOf(line, cells[_cellCount]),
                      fmt::format("{} cells, the header has {}", cells.size(), _cellCount));
        }
        if (cells.size() < _cellCount) {
            return At(_source, index, line.size() + 1,
                      fmt::format("{} cells, the header has {}", cells.size(), _cellCount));
        }
    }
    return std::nullopt;
}

}  // namespace

std::string Problem::Text() const {
    if (column == 0) return fmt::format("{}:{}: error: {}", file, line, what);
    return fmt::format("{}:{}:{}: error: {}", file, line, column, what);
}

// On failure _problem is set and the returned source has no lines, so the caller has to look at
// _problem first. On success _problem is left as it was.
Source Source::Read(const std::string& _file, std::optional<Problem>& _problem) {
    Source source;
    source.file = _file;
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        _problem = Problem{_file, 0, 0, "cannot be read"};
        return source;
    }
    std::ostringstream text;
    text << in.rdbuf();
    source.text = text.str();
    // Left in place, the mark would become part of the first line and shift its columns by three.
    if (source.text.starts_with(UTF8_BOM)) source.text.erase(0, UTF8_BOM.size());
    while (!source.text.empty() && (source.text.back() == '\n' || source.text.back() == '\r')) {
        source.text.pop_back();
    }
    // The lines are views into source.text, so all trimming has to be done before this point;
    // changing the text later would leave them pointing at stale characters.
    source.lines = CSVReader::SplitLines(source.text);
    return source;
}

// Stops at the first problem. The header is settled before the rows, because the rows are measured
// against its cell count, and the ids come last.
std::optional<Problem> CheckTable(const Source& _source) {
    if (_source.lines.size() <= HEADER_LINE) {
        return At(_source, HEADER_LINE, 0,
                  "no header line (line 1 describes the table, line 2 names the columns)");
    }
    const std::string_view headerLine = _source.lines[HEADER_LINE];
    if (CSVReader::TrimBlanks(headerLine).empty())
        return At(_source, HEADER_LINE, 0, "the header line is empty");
    if (auto problem = CheckQuotes(_source, HEADER_LINE)) return problem;
    const auto header = CSVReader::SplitCells(headerLine);
    std::set<std::string_view> names;
    std::optional<size_t> idCell;
    for (size_t j = 0; j < header.size(); ++j) {
        const auto name = CSVReader::TrimBlanks(header[j]);
        // Columns without a name may occur more than once, yet they still count as cells that each
        // row must have.
        if (name.empty()) continue;
        if (name != header[j]) {
            return At(_source, HEADER_LINE, ColumnOf(headerLine, header[j]),
                      fmt::format("column name \"{}\" has blanks around it and would never be read", name));
        }
        if (!names.insert(name).second) {
            return At(_source, HEADER_LINE, ColumnOf(headerLine, header[j]),
                      fmt::format("column \"{}\" is named twice", name));
        }
        if (name == "id") idCell = j;
    }
    // Has to precede the id loop, which reads cells[*idCell] from every row.
    if (auto problem = CheckRows(_source, HEADER_LINE, header.size())) return problem;
    // Without an id column there is nothing to be unique, so the table is accepted.
    if (!idCell) return std::nullopt;

    // Maps each cleaned id to the 0-based index of its first row. Ids are compared as text, not as
    // numbers.
    std::map<std::string, size_t> seen;
    for (size_t index = HEADER_LINE + 1; index < _source.lines.size(); ++index) {
        const std::string_view line = _source.lines[index];
        const auto cells = CSVReader::SplitCells(line);
        const std::string id = CSVReader::CleanCell(cells[*idCell]);
        const size_t column = ColumnOf(line, cells[*idCell]);
        if (id.empty()) return At(_source, index, column, "the id is empty");
        const auto [it, fresh] = seen.emplace(id, index);
        if (!fresh)
            return At(_source, index, column,
                      fmt::format("id \"{}\" is also on line {}", id, it->second + 1));
    }
    return std::nullopt;
}

std::optional<Problem> CheckLocalizeParts(const std::vector<Source>& _parts) {
    if (_parts.empty()) return Problem{"assets/localize", 0, 0, "no localization sources"};
    const Source& first = _parts.front();
    if (first.lines.size() < LOCALIZE_HEADING_LINES) {
        return At(first, first.lines.size(), 0, "the two heading lines are missing");
    }
    const size_t cellCount = CSVReader::SplitCells(first.lines[HEADER_LINE]).size();
    // Points into _parts, which stays unchanged during the call, so that a clash can name the
    // other file as well as the line.
    struct Where {
        const Source* source;
        size_t index;
    };
    // Declared outside the loop over the parts, so an id repeated in a different part is caught
    // too.
    std::map<int64_t, Where> ids;
    for (const Source& part : _parts) {
        for (size_t h = 0; h < LOCALIZE_HEADING_LINES; ++h) {
            // The size is tested first so that lines[h] exists. Headings must match exactly,
            // because the join keeps only those of the first part.
            if (part.lines.size() <= h || part.lines[h] != first.lines[h]) {
                return At(part, h, 0,
                          fmt::format("heading line differs from line {} of {}", h + 1, first.file));
            }
        }
        if (auto problem = CheckRows(part, HEADER_LINE, cellCount)) return problem;
        for (size_t index = LOCALIZE_HEADING_LINES; index < part.lines.size(); ++index) {
            const std::string_view line = part.lines[index];
            const auto cells = CSVReader::SplitCells(line);
            const auto id = CSVReader::ParseInteger<int32_t>(CSVReader::TrimBlanks(cells[0]));
            if (!id) return At(part, index, 1, "the first cell is not a numeric text id");
            // Each cell after the id must hold text once cleaned, so a missing translation stops
            // the check.
            for (size_t j = 1; j < cells.size(); ++j) {
                if (CSVReader::CleanCell(cells[j]).empty()) {
                    return At(part, index, ColumnOf(line, cells[j]), fmt::format("text {} is empty", *id));
                }
            }
            const auto [it, fresh] = ids.emplace(*id, Where{&part, index});
            if (!fresh) {
                return At(part, index, 1,
                          fmt::format("id {} is also on line {} of {}", *id, it->second.index + 1,
                                      it->second.source->file));
            }
        }
    }
    return std::nullopt;
}

// Expects parts that passed CheckLocalizeParts: at least one, each with both heading lines. Parts
// and their lines keep the order given.
std::string JoinLocalizeParts(const std::vector<Source>& _parts) {
    // The localization reader splits at line feeds only, so every break is written as one.
    std::string out;
    bool firstLine = true;
    const auto add = [&](std::string_view _line) {
        // The break goes before each line except the first, so the result does not end in one.
        // Parts of 3 and 4 lines give 2 + 1 + 2 = 5 lines with 4 breaks.
        if (!firstLine) out += '\n';
        firstLine = false;
        out += _line;
    };
    for (size_t h = 0; h < LOCALIZE_HEADING_LINES; ++h) add(_parts.front().lines[h]);
    for (const Source& part : _parts) {
        for (size_t index = LOCALIZE_HEADING_LINES; index < part.lines.size(); ++index)
            add(part.lines[index]);
    }
    return out;
}

}  // namespace datatool
