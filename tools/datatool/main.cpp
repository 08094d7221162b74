// datatool: checks the table sources and seals each into "Data/" + the MD5 of its file name.
//
//   datatool --assets assets/copy --out build/bin/assets/Data
//            [--table assets/tables/item.csv]... [--localize NAME assets/localize/10_common.csv ...]
//
// A table's file name is its source's name without ".csv". The localization table is sealed from
// all its parts (sorted by file name) under NAME. Any problem stops with file:line:column, and so
// does a cell that the game's own reader of the table would refuse.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameRead.h"
#include "TableCheck.h"
#include "data/DataMgr.h"
#include "data/UtilCrypto.h"
#include "engine/Errors.h"
#include "engine/ResourceStore.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path assets;
    fs::path out;
    std::vector<std::string> tables;
    std::string localizeName;
    std::vector<std::string> localizeParts;
};

int Usage() {
    std::fprintf(
        stderr,
        "usage: datatool --assets DIR --out DIR [--table FILE.csv]... [--localize NAME FILE.csv...]\n");
    return 2;
}

std::optional<Options> ParseArguments(int _argc, char** _argv) {
    Options options;
    bool inLocalize = false;
    for (int i = 1; i < _argc; ++i) {
        const std::string arg = _argv[i];
        const bool hasValue = i + 1 < _argc;
        if (arg == "--assets" && hasValue) {
            options.assets = _argv[++i];
            inLocalize = false;
        } else if (arg == "--out" && hasValue) {
            options.out = _argv[++i];
            inLocalize = false;
        } else if (arg == "--table" && hasValue) {
            options.tables.push_back(_argv[++i]);
            inLocalize = false;
        } else if (arg == "--localize" && hasValue) {
            options.localizeName = _argv[++i];
            inLocalize = true;
        } else if (inLocalize && !arg.starts_with("--")) {
            options.localizeParts.push_back(arg);
        } else {
            return std::nullopt;
        }
    }
    if (options.assets.empty() || options.out.empty()) return std::nullopt;
    return options;
}

std::string TableFileName(const std::string& _source) {
    std::string name = fs::path(_source).filename().string();
    if (name.ends_with(".csv")) name.resize(name.size() - 4);
    return name;
}

// Writes only when the content changed, so an unchanged table does not rebuild what depends on it.
bool WriteSealed(const fs::path& _dir, const std::string& _fileName, const std::string& _plain) {
    const std::string digest = Util::Md5Sum(_fileName);
    const std::string sealed = DataMgr::Encrypt(digest, _plain);
    if (DataMgr::Decrypt(digest, sealed) != _plain) {
        std::fprintf(stderr, "datatool: %s does not open after sealing\n", _fileName.c_str());
        return false;
    }
    const fs::path target = _dir / digest;
    {
        std::ifstream in(target, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (in && old.str() == sealed) return true;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << sealed;
    if (!out) {
        std::fprintf(stderr, "datatool: cannot write %s\n", target.c_str());
        return false;
    }
    return true;
}

// A temporary folder, gone when the tool is done with it.
struct Staging {
    fs::path dir = fs::temp_directory_path() / ("datatool-" + std::to_string(::getpid()));
    Staging() { fs::remove_all(dir); }
    ~Staging() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

bool Report(const std::optional<datatool::Problem>& _problem) {
    if (!_problem) return false;
    std::fprintf(stderr, "%s\n", _problem->Text().c_str());
    return true;
}

}  // namespace

int main(int _argc, char** _argv) {
    const auto options = ParseArguments(_argc, _argv);
    if (!options) return Usage();
    try {
        // The application identifier comes from the packaged settings, as in the game.
        engine::ResourceStore assets(options->assets);
        engine::ResourceStore::SetMain(&assets);
        std::error_code ec;
        fs::create_directories(options->out, ec);

        std::vector<std::pair<std::string, datatool::Source>> tables;
        for (const auto& file : options->tables) {
            std::optional<datatool::Problem> problem;
            auto source = datatool::Source::Read(file, problem);
            if (Report(problem) || Report(datatool::CheckTable(source))) return 1;
            tables.emplace_back(TableFileName(file), std::move(source));
        }
        std::vector<datatool::Source> parts;
        auto partFiles = options->localizeParts;
        std::sort(partFiles.begin(), partFiles.end(), [](const std::string& _a, const std::string& _b) {
            return fs::path(_a).filename() < fs::path(_b).filename();
        });
        for (const auto& file : partFiles) {
            std::optional<datatool::Problem> problem;
            parts.push_back(datatool::Source::Read(file, problem));
            if (Report(problem)) return 1;
        }
        if (!options->localizeName.empty() && Report(datatool::CheckLocalizeParts(parts))) return 1;

        std::vector<std::pair<std::string, std::string>> plains;
        std::map<std::string, std::string> sourceFiles;
        for (const auto& [name, source] : tables) {
            plains.emplace_back(name, source.text);
            sourceFiles[name] = source.file;
        }
        if (!options->localizeName.empty()) {
            plains.emplace_back(options->localizeName, datatool::JoinLocalizeParts(parts));
            sourceFiles[options->localizeName] = "the localization parts";
        }

        // The game's readers see the tables first, from a folder of their own.
        const Staging staging;
        fs::create_directories(staging.dir / "Data");
        fs::create_directories(staging.dir / "Config");
        fs::copy_file(options->assets / "Config/settings.json", staging.dir / "Config/settings.json");
        std::vector<std::string> names;
        for (const auto& [name, plain] : plains) {
            if (!WriteSealed(staging.dir / "Data", name, plain)) return 1;
            names.push_back(name);
        }
        if (const auto problem = datatool::ReadLikeTheGame(staging.dir, names)) {
            std::fprintf(stderr, "datatool: %s: the game would not read it: %s\n",
                         sourceFiles[problem->table].c_str(), problem->what.c_str());
            return 1;
        }

        for (const auto& [name, plain] : plains) {
            if (!WriteSealed(options->out, name, plain)) return 1;
        }
        return 0;
    } catch (const engine::PackagedDataError& _error) {
        std::fprintf(stderr, "datatool: %s\n", _error.what());
        return 1;
    }
}
