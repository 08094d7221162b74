// dealtool: generates the packaged deal files, verifies them and prints one deal for a person to read.
//
//   dealtool generate [--seed N] --out DIR [--id ID ...]
//   dealtool verify DIR
//   dealtool show FILE
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "DealPlan.h"
#include "engine/Random.h"
#include "table/Level.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::cerr << "usage: dealtool generate [--seed N] --out DIR [--id ID ...]\n"
                 "       dealtool verify DIR\n"
                 "       dealtool show FILE\n";
    return 2;
}

std::optional<std::string> ReadFile(const fs::path& _path) {
    std::ifstream in(_path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<fs::path> FindDeal(const fs::path& _dir, int64_t _id) {
    for (const char* ext : {".txt", ".json"}) {
        const fs::path path = _dir / fmt::format("{}{}", _id, ext);
        if (fs::is_regular_file(path)) return path;
    }
    return std::nullopt;
}

int Generate(const std::vector<std::string>& _args) {
    uint32_t seed = PACKAGED_SEED;
    std::optional<fs::path> out;
    std::vector<int64_t> ids;
    for (size_t i = 0; i < _args.size(); ++i) {
        const bool hasValue = i + 1 < _args.size();
        if (_args[i] == "--seed" && hasValue) {
            seed = static_cast<uint32_t>(std::stoul(_args[++i]));
        } else if (_args[i] == "--out" && hasValue) {
            out = _args[++i];
        } else if (_args[i] == "--id" && hasValue) {
            ids.push_back(std::stoll(_args[++i]));
        } else {
            return Usage();
        }
    }
    if (!out) return Usage();
    fs::create_directories(*out);

    int written = 0;
    for (const auto& plan : PackagedDeals()) {
        if (!ids.empty() && std::find(ids.begin(), ids.end(), plan.id) == ids.end()) continue;
        engine::Random random(DealSeed(seed, plan.id));
        auto tableau = plan.tableau;
        const Level::Data deal = Level::MakeRandom(plan.foundation, tableau, random);
        Level::Save(*out / fmt::format("{}.txt", plan.id), deal);
        ++written;
    }
    fmt::print("dealtool: wrote {} deals to {}\n", written, out->string());
    return 0;
}

// The table deals every column face down but its top card, whatever flags the file carries.
Level::Data AsDealt(Level::Data _deal) {
    for (auto& column : _deal.tableau) {
        for (size_t i = 0; i < column.size(); ++i) {
            column[i] = i + 1 == column.size() ? CardCode::Opened(column[i]) : CardCode::Closed(column[i]);
        }
    }
    return _deal;
}

int Verify(const std::vector<std::string>& _args) {
    if (_args.size() != 1) return Usage();
    const fs::path dir = _args[0];
    int checked = 0;
    for (const auto& plan : PackagedDeals()) {
        const auto path = FindDeal(dir, plan.id);
        if (!path) {
            fmt::print(stderr, "dealtool: {}: deal {} is missing\n",
                       (dir / fmt::format("{}.txt", plan.id)).string(), plan.id);
            return 1;
        }
        try {
            const Level::Data deal = Level::FromJson(ReadFile(*path).value_or(""));
            if (const auto problem = Level::CheckDeal(deal); !problem.empty()) {
                fmt::print(stderr, "dealtool: {}: {}\n", path->string(), problem);
                return 1;
            }
            if (!AsDealt(deal).IsEnableClear()) {
                fmt::print(stderr, "dealtool: {}: the deal tester cannot open every column\n",
                           path->string());
                return 1;
            }
        } catch (const std::invalid_argument& error) {
            fmt::print(stderr, "dealtool: {}: {}\n", path->string(), error.what());
            return 1;
        }
        ++checked;
    }
    fmt::print("dealtool: {} deals in {} are good\n", checked, dir.string());
    return 0;
}

std::string CardName(int _code) {
    static const char* const NUMBERS[] = {"?", "A", "2", "3",  "4", "5", "6",
                                          "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const SUITS[] = {"?", "s", "d", "h", "c"};
    if (!CardCode::IsValid(_code)) return fmt::format("<{}>", _code);
    const std::string name =
        fmt::format("{}{}", NUMBERS[CardCode::Number(_code)], SUITS[static_cast<int>(CardCode::Suit(_code))]);
    return CardCode::IsOpen(_code) ? name : "(" + name + ")";
}

std::string Pile(const std::vector<int>& _codes) {
    std::string line;
    for (const int code : _codes) line += fmt::format("{:>6}", CardName(code));
    return line;
}

int Show(const std::vector<std::string>& _args) {
    if (_args.size() != 1) return Usage();
    const auto text = ReadFile(_args[0]);
    if (!text) {
        fmt::print(stderr, "dealtool: cannot read {}\n", _args[0]);
        return 1;
    }
    const Level::Data deal = Level::FromJson(*text);
    for (int f = 0; f < Level::FOUNDATION_CNT; ++f)
        fmt::print("foundation {}:{}\n", f, Pile(deal.foundation[f]));
    for (int t = 0; t < Level::TABLEAU_CNT; ++t) fmt::print("column {}:    {}\n", t, Pile(deal.tableau[t]));
    fmt::print("stock:       {}\n", Pile(deal.stock));
    const auto problem = Level::CheckDeal(deal);
    fmt::print("{}\n", problem.empty() ? "52 distinct cards" : problem);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "generate") return Generate(args);
        if (command == "verify") return Verify(args);
        if (command == "show") return Show(args);
    } catch (const std::exception& error) {
        fmt::print(stderr, "dealtool: {}\n", error.what());
        return 1;
    }
    return Usage();
}
