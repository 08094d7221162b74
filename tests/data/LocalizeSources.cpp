// Reading the localization sources and collecting the text ids the game names.
#include "LocalizeSources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "data/CSVReader.h"

namespace fs = std::filesystem;

namespace localize_sources {

namespace {

// Binary mode keeps carriage returns as they are in the file. A file that can't be opened reads as
// empty text, not as an error.
std::string ReadFile(const fs::path& _file) {
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> FilesWithExtension(const fs::path& _dir, const std::set<std::string>& _extensions,
                                         bool _recursive) {
    // Extensions are compared exactly, with their dot and case. The order of a directory walk is
    // unspecified, so the sort is what gives JoinedTable the same text on every machine.
    std::vector<fs::path> files;
    const auto take = [&](const fs::directory_entry& _entry) {
        if (_entry.is_regular_file() && _extensions.count(_entry.path().extension().string())) {
            files.push_back(_entry.path());
        }
    };
    if (_recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(_dir)) take(entry);
    } else {
        for (const auto& entry : fs::directory_iterator(_dir)) take(entry);
    }
    std::sort(files.begin(), files.end());
    return files;
}

void TextIdHeader(std::vector<UsedId>& _out) {
    const std::string header = ReadFile(fs::path(CARDHAVEN_SOURCE_DIR) / "src/data/TextId.h");
    const std::regex constant(R"(constexpr\s+int32_t\s+(\w+)\s*=\s*(\d+)\s*;)");
    // All constants are gathered before any is judged, so a _FIRST finds its _LAST wherever the
    // header declares it. Only plain decimal values match the pattern.
    std::map<std::string, int32_t> values;
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it) {
        values[(*it)[1]] = std::stoi((*it)[2]);
    }
    for (const auto& [name, value] : values) {
        // The last id of a run is added by the loop that starts from its _FIRST.
        if (name.ends_with("_LAST")) continue;
        if (name.ends_with("_FIRST")) {
            // 6 is the length of "_FIRST". With X_FIRST = 10 and X_LAST = 12 the run is X, and ids
            // 10, 11 and 12 are added.
            const std::string run = name.substr(0, name.size() - 6);
            const auto last = values.find(run + "_LAST");
            // The test for a missing _LAST comes first in the condition, so the end iterator is
            // never dereferenced.
            for (int32_t id = value; last != values.end() && id <= last->second; ++id) {
                _out.push_back({id, "TextId::" + run + " run"});
            }
            if (last == values.end()) _out.push_back({value, "TextId::" + name + " (no _LAST)"});
            continue;
        }
        _out.push_back({value, "TextId::" + name});
    }
}

void CodeLiterals(std::vector<UsedId>& _out) {
    // Only a number written directly as the first argument matches. Calls that pass a TextId
    // constant are covered by TextIdHeader.
    const std::regex call(R"(Localize::(?:Get|Format)\(\s*(\d+)\b)");
    for (const auto& file :
         FilesWithExtension(fs::path(CARDHAVEN_SOURCE_DIR) / "src", {".h", ".cpp"}, true)) {
        const std::string code = ReadFile(file);
        for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
            _out.push_back({std::stoi((*it)[1]), fs::relative(file, CARDHAVEN_SOURCE_DIR).string()});
        }
    }
}

void TableColumns(std::vector<UsedId>& _out) {
    static const std::set<std::string_view> TEXT_COLUMNS = {"name_id",     "desc_id",      "description",
                                                            "game_script", "build_script", "town_script"};
    const fs::path dir = fs::path(CARDHAVEN_SOURCE_DIR) / "assets/tables";
    if (!fs::is_directory(dir)) return;
    for (const auto& file : FilesWithExtension(dir, {".csv"}, false)) {
        const std::string text = ReadFile(file);
        const auto lines = CSVReader::SplitLines(text);
        if (lines.size() < 2) continue;
        // The second line names the columns and the first is not used, so a file with fewer than
        // two lines has nothing to offer.
        const auto header = CSVReader::SplitCells(lines[1]);
        for (size_t line = 2; line < lines.size(); ++line) {
            const auto cells = CSVReader::SplitCells(lines[line]);
            // Bounded by both lengths, because a row may have fewer or more cells than the
            // heading.
            for (size_t j = 0; j < header.size() && j < cells.size(); ++j) {
                if (!TEXT_COLUMNS.count(CSVReader::TrimBlanks(header[j]))) continue;
                const auto id = CSVReader::ParseInteger<int32_t>(CSVReader::CleanCell(cells[j]));
                // 0 stands for "no text" (a theme without a condition, a townsperson without a line).
                if (id && *id > 0) {
                    _out.push_back({*id, fmt::format("{}:{} {}", file.filename().string(), line + 1,
                                                     CSVReader::TrimBlanks(header[j]))});
                }
            }
        }
    }
}

}  // namespace

std::string JoinedTable() {
    std::string joined;
    for (const auto& file :
         FilesWithExtension(fs::path(CARDHAVEN_SOURCE_DIR) / "assets/localize", {".csv"}, false)) {
        // Without the break, a file that doesn't end in one would run its last text into the next
        // file's heading. A doubled break only makes an empty line, which ParseTable skips, as it
        // does later files' headings for having no number.
        if (!joined.empty()) joined += '\n';
        joined += ReadFile(file);
    }
    return joined;
}

std::vector<UsedId> UsedIds() {
    // An id is listed once for each place that names it, so a missing text is reported with every
    // place that needs it.
    std::vector<UsedId> ids;
    TextIdHeader(ids);
    CodeLiterals(ids);
    TableColumns(ids);
    return ids;
}

}  // namespace localize_sources
