// The include check.
#include "layers/IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace layers_test {

namespace {

std::vector<std::string> Split(const std::string& _text, char _separator) {
    std::vector<std::string> parts;
    std::stringstream in(_text);
    std::string part;
    while (std::getline(in, part, _separator)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

bool Holds(const std::string& _folder, const std::string& _file) {
    return _file.size() > _folder.size() && _file.compare(0, _folder.size(), _folder) == 0 &&
           _file[_folder.size()] == '/';
}

// The name in `#include "name"`, or none for any other line.
std::optional<std::string> QuotedInclude(const std::string& _line) {
    size_t i = _line.find_first_not_of(" \t");
    if (i == std::string::npos || _line[i] != '#') return std::nullopt;
    i = _line.find_first_not_of(" \t", i + 1);
    constexpr std::string_view INCLUDE = "include";
    if (i == std::string::npos || _line.compare(i, INCLUDE.size(), INCLUDE) != 0) return std::nullopt;
    i = _line.find_first_not_of(" \t", i + INCLUDE.size());
    if (i == std::string::npos || _line[i] != '"') return std::nullopt;
    const size_t end = _line.find('"', i + 1);
    if (end == std::string::npos) return std::nullopt;
    return _line.substr(i + 1, end - i - 1);
}

std::string Relative(const fs::path& _file, const fs::path& _root) {
    return fs::relative(_file, _root).generic_string();
}

}  // namespace

std::vector<Layer> ReadLayers(const fs::path& _file) {
    std::ifstream in(_file);
    if (!in) throw std::runtime_error("no layer table at " + _file.string());
    std::vector<Layer> layers;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // Empty fields are kept: "name|folders||uses".
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', start)) {
            fields.push_back(line.substr(start, bar - start));
            start = bar + 1;
        }
        fields.push_back(line.substr(start));
        if (fields.size() != 4)
            throw std::runtime_error("a layer line of " + std::to_string(fields.size()) + " fields: " + line);
        const auto uses = Split(fields[3], ',');
        layers.push_back(
            {fields[0], Split(fields[1], ','), Split(fields[2], ','), {uses.begin(), uses.end()}});
    }
    return layers;
}

const Layer* LayerOf(const std::vector<Layer>& _layers, const std::string& _relative) {
    const Layer* best = nullptr;
    size_t bestLength = 0;
    for (const Layer& layer : _layers) {
        const bool excepted =
            std::any_of(layer.except.begin(), layer.except.end(),
                        [&](const std::string& _folder) { return Holds(_folder, _relative); });
        if (excepted) continue;
        for (const std::string& folder : layer.folders) {
            if (Holds(folder, _relative) && folder.size() > bestLength) {
                best = &layer;
                bestLength = folder.size();
            }
        }
    }
    return best;
}

Findings CheckIncludes(const fs::path& _root, const std::vector<Layer>& _layers) {
    const fs::path src = _root / "src";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    Findings findings;
    for (const fs::path& file : files) {
        const std::string relative = Relative(file, _root);
        const Layer* own = LayerOf(_layers, relative);
        if (own == nullptr) {
            findings.outside.push_back(relative);
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const auto name = QuotedInclude(line);
            if (!name) continue;
            fs::path header = src / *name;
            if (!fs::exists(header)) header = file.parent_path() / *name;
            if (!fs::exists(header)) continue;
            const std::string target = Relative(fs::canonical(header), fs::canonical(_root));
            const Layer* to = LayerOf(_layers, target);
            if (to == nullptr || to == own || own->uses.count(to->name) > 0) continue;
            findings.upward.push_back({relative, number, target, own->name, to->name});
        }
    }
    return findings;
}

}  // namespace layers_test
