// dealtool: generates the packaged deal files, verifies them and prints one deal for a person to read.
//
//   dealtool generate [--seed N] --out DIR [--id ID ...] [--difficulty FILE]
//   dealtool check DIR
//   dealtool verify DIR [--difficulty FILE]
//   dealtool replace DIR [--seed N] [--difficulty FILE]
//   dealtool show FILE
//   dealtool bench [--seed N] [--deals N] [--seconds S] [--nodes N] [--threads N] [--first N] [--draw 1|3]
//                  [--narrow SHARE] [--megabytes N] [--csv FILE]
//   dealtool compare OLD.csv NEW.csv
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

#include "Bench.h"
#include "DealPlan.h"
#include "DealProof.h"
#include "engine/Random.h"
#include "model/Level.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::cerr << "usage: dealtool generate [--seed N] --out DIR [--id ID ...] [--difficulty FILE]\n"
                 "       dealtool check DIR\n"
                 "       dealtool verify DIR [--difficulty FILE]\n"
                 "       dealtool replace DIR [--seed N] [--difficulty FILE]\n"
                 "       dealtool show FILE\n"
                 "       dealtool bench [--seed N] [--deals N] [--seconds S] [--nodes N] [--threads N] "
                 "[--first N] [--draw 1|3] [--narrow SHARE] [--megabytes N] [--csv FILE]\n"
                 "       dealtool compare OLD.csv NEW.csv\n";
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

// Writes the difficulty of every deal, in plan order, beside the deal files.
void WriteDifficulty(const fs::path& _path, const std::vector<std::string>& _rows) {
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out << DifficultyHeader() << "\n";
    for (const auto& row : _rows) out << row << "\n";
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", _path.string()));
}

std::vector<DealPlan> ChosenPlans(const std::vector<int64_t>& _ids) {
    std::vector<DealPlan> plans;
    for (const auto& plan : PackagedDeals()) {
        if (_ids.empty() || std::find(_ids.begin(), _ids.end(), plan.id) != _ids.end()) plans.push_back(plan);
    }
    return plans;
}

int Generate(const std::vector<std::string>& _args) {
    uint32_t seed = PACKAGED_SEED;
    std::optional<fs::path> out;
    std::optional<fs::path> difficulty;
    std::vector<int64_t> ids;
    for (size_t i = 0; i < _args.size(); ++i) {
        const bool hasValue = i + 1 < _args.size();
        if (_args[i] == "--seed" && hasValue) {
            seed = static_cast<uint32_t>(std::stoul(_args[++i]));
        } else if (_args[i] == "--out" && hasValue) {
            out = _args[++i];
        } else if (_args[i] == "--id" && hasValue) {
            ids.push_back(std::stoll(_args[++i]));
        } else if (_args[i] == "--difficulty" && hasValue) {
            difficulty = _args[++i];
        } else {
            return Usage();
        }
    }
    if (!out) return Usage();
    fs::create_directories(*out);

    const auto plans = ChosenPlans(ids);
    std::vector<std::string> rows(plans.size());
    ForEachParallel(plans.size(), DefaultThreads(), [&](size_t _i) {
        DealProof proof;
        const Level::Data deal = MakeProvenDeal(plans[_i], seed, proof);
        Level::Save(*out / fmt::format("{}.txt", plans[_i].id), deal);
        rows[_i] = DifficultyRow(plans[_i].id, proof);
    });
    if (difficulty) WriteDifficulty(*difficulty, rows);
    fmt::print("dealtool: wrote {} deals to {}\n", plans.size(), out->string());
    return 0;
}

// What is wrong with the deal file for the plan, or empty; with _proof the solver also proves it
// winnable in both draw modes, and the proof is left there.
std::string CheckDealFile(const fs::path& _dir, const DealPlan& _plan, DealProof* _proof) {
    const auto path = FindDeal(_dir, _plan.id);
    if (!path)
        return fmt::format("{}: deal {} is missing", (_dir / fmt::format("{}.txt", _plan.id)).string(),
                           _plan.id);
    try {
        const Level::Data deal = Level::FromJson(ReadFile(*path).value_or(""));
        if (const auto problem = Level::CheckDeal(deal); !problem.empty())
            return fmt::format("{}: {}", path->string(), problem);
        const SolverTable table = DealtTable(deal);
        Level::Data dealt;
        dealt.foundation = table.foundation;
        dealt.tableau = table.tableau;
        dealt.stock = table.stock;
        if (!dealt.IsEnableClear())
            return fmt::format("{}: the deal tester cannot open every column", path->string());
        if (_proof == nullptr) return {};
        *_proof = ProveDeal(deal);
        for (size_t m = 0; m < DRAW_COUNTS.size(); ++m) {
            const SolveReport& report = _proof->mode[m];
            if (report.result != eSOLVE_RESULT::won) {
                return fmt::format("{}: the solver {} in draw {}", path->string(),
                                   report.result == eSOLVE_RESULT::lost ? "proves the deal lost"
                                                                        : "finds no win within its budget",
                                   DRAW_COUNTS[m]);
            }
            if (const auto problem = ReplayLine(table, DRAW_COUNTS[m], report.line); !problem.empty())
                return fmt::format("{}: the winning line in draw {} breaks the rules: {}", path->string(),
                                   DRAW_COUNTS[m], problem);
        }
    } catch (const std::invalid_argument& error) {
        return fmt::format("{}: {}", path->string(), error.what());
    }
    return {};
}

std::optional<std::vector<std::string>> ReadLines(const fs::path& _path) {
    const auto text = ReadFile(_path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct DirArgs {
    fs::path dir;
    std::optional<fs::path> difficulty;
    uint32_t seed = PACKAGED_SEED;
};

std::optional<DirArgs> ParseDirArgs(const std::vector<std::string>& _args, bool _seedAllowed) {
    DirArgs parsed;
    bool haveDir = false;
    for (size_t i = 0; i < _args.size(); ++i) {
        const bool hasValue = i + 1 < _args.size();
        if (_args[i] == "--difficulty" && hasValue) {
            parsed.difficulty = _args[++i];
        } else if (_args[i] == "--seed" && hasValue && _seedAllowed) {
            parsed.seed = static_cast<uint32_t>(std::stoul(_args[++i]));
        } else if (!haveDir && _args[i].rfind("--", 0) != 0) {
            parsed.dir = _args[i];
            haveDir = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveDir) return std::nullopt;
    return parsed;
}

// Prints each deal's problem; how many deals have one.
int ReportProblems(const std::vector<std::string>& _problems) {
    int bad = 0;
    for (const auto& problem : _problems) {
        if (problem.empty()) continue;
        fmt::print(stderr, "dealtool: {}\n", problem);
        ++bad;
    }
    return bad;
}

// Every deal must be there, read, hold the 52 cards and pass the greedy tester; quick enough for
// every build that packages the deals.
int Check(const std::vector<std::string>& _args) {
    const auto args = ParseDirArgs(_args, false);
    if (!args || args->difficulty) return Usage();
    const auto plans = PackagedDeals();
    std::vector<std::string> problems;
    for (const auto& plan : plans) problems.push_back(CheckDealFile(args->dir, plan, nullptr));
    return ReportProblems(problems) > 0 ? 1 : 0;
}

// Every deal must pass the greedy tester and be proven winnable in draw one and in draw three; with
// --difficulty the recorded difficulty must be what the proofs find.
int Verify(const std::vector<std::string>& _args) {
    const auto args = ParseDirArgs(_args, false);
    if (!args) return Usage();
    const auto plans = PackagedDeals();
    std::vector<std::string> problems(plans.size());
    std::vector<std::string> rows(plans.size());
    ForEachParallel(plans.size(), DefaultThreads(), [&](size_t _i) {
        DealProof proof;
        problems[_i] = CheckDealFile(args->dir, plans[_i], &proof);
        rows[_i] = DifficultyRow(plans[_i].id, proof);
    });
    if (ReportProblems(problems) > 0) return 1;
    if (args->difficulty) {
        const auto lines = ReadLines(*args->difficulty);
        rows.insert(rows.begin(), DifficultyHeader());
        if (!lines || *lines != rows) {
            fmt::print(stderr, "dealtool: {} is not the difficulty of these deals; run dealtool replace\n",
                       args->difficulty->string());
            return 1;
        }
    }
    fmt::print("dealtool: {} deals in {} are proven winnable in draw 1 and draw 3\n", plans.size(),
               args->dir.string());
    return 0;
}

// Regenerates from the seed every deal that fails its checks, and rewrites the difficulty file.
int Replace(const std::vector<std::string>& _args) {
    const auto args = ParseDirArgs(_args, true);
    if (!args) return Usage();
    const auto plans = PackagedDeals();
    std::vector<std::string> problems(plans.size());
    std::vector<std::string> rows(plans.size());
    ForEachParallel(plans.size(), DefaultThreads(), [&](size_t _i) {
        DealProof proof;
        problems[_i] = CheckDealFile(args->dir, plans[_i], &proof);
        if (!problems[_i].empty()) {
            const Level::Data deal = MakeProvenDeal(plans[_i], args->seed, proof);
            Level::Save(args->dir / fmt::format("{}.txt", plans[_i].id), deal);
        }
        rows[_i] = DifficultyRow(plans[_i].id, proof);
    });
    int replaced = 0;
    for (size_t i = 0; i < plans.size(); ++i) {
        if (problems[i].empty()) continue;
        fmt::print("dealtool: replaced deal {}: {}\n", plans[i].id, problems[i]);
        ++replaced;
    }
    if (args->difficulty) WriteDifficulty(*args->difficulty, rows);
    fmt::print("dealtool: replaced {} of {} deals in {}\n", replaced, plans.size(), args->dir.string());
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
        if (command == "check") return Check(args);
        if (command == "verify") return Verify(args);
        if (command == "replace") return Replace(args);
        if (command == "show") return Show(args);
        if (command == "bench") return Bench(args);
        if (command == "compare") return CompareBenches(args);
    } catch (const std::exception& error) {
        fmt::print(stderr, "dealtool: {}\n", error.what());
        return 1;
    }
    return Usage();
}
