// Checks of table sources before they are sealed: CSV shape, header, cell counts and unique ids.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datatool {

struct Problem {
    std::string file;
    size_t line = 0;    // 1-based
    size_t column = 0;  // 1-based character column, 0 when the whole line is meant
    std::string what;
    std::string Text() const;
};

// A source as read from disk, its lines split with the reader's rule; a BOM and the line breaks
// after the last line are dropped, since an empty last piece would read as an empty row.
struct Source {
    std::string file;
    std::string text;
    std::vector<std::string_view> lines;
    static Source Read(const std::string& _file, std::optional<Problem>& _problem);
};

// A table of one file: line 0 is a description, line 1 the header, rows from line 2.
std::optional<Problem> CheckTable(const Source& _source);
// The localization table from its parts: every part has the same two heading lines, every text
// line starts with a numeric id that no other line of any part repeats.
std::optional<Problem> CheckLocalizeParts(const std::vector<Source>& _parts);
// The parts joined: the headings once, then every part's text lines.
std::string JoinLocalizeParts(const std::vector<Source>& _parts);

}  // namespace datatool
