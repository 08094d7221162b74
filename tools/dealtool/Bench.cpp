// The solver's bench: how many random deals each draw mode decides within the budget, how many it wins,
// and the time and memory one deal takes.
#include "Bench.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

#include "DealPlan.h"
#include "DealProof.h"
#include "engine/Random.h"
#include "solver/Solver.h"

namespace {

constexpr uint32_t BENCH_SEED = 1u;
constexpr int BENCH_DEALS = 1000;
constexpr double BENCH_SECONDS = 10.0;
constexpr int BENCH_THREADS = 2;
constexpr double MEBIBYTE = 1024.0 * 1024.0;

int BenchUsage() {
    fmt::print(
        stderr,
        "usage: dealtool bench [--seed N] [--deals N] [--seconds S] [--nodes N] [--threads N] [--first N] "
        "[--draw 1|3] [--narrow SHARE] [--megabytes N] [--csv FILE]\n");
    return 2;
}

SolverTable RandomDeal(uint32_t _seed) {
    engine::Random random(_seed);
    return ShuffledDeal([&](int _n) { return random.Range(0, _n); });
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB, or -1 where the system has none.
double StatusMebibytes(const std::string& _field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(_field + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(_field.size() + 1));
        double kibibytes = -1;
        fields >> kibibytes;
        return kibibytes < 0 ? -1 : kibibytes / 1024.0;
    }
    return -1;
}

// Starts the process's resident peak anew (Linux: "5" to clear_refs), so that it counts the solves alone.
bool ResetResidentPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

double Quantile(std::vector<double> _values, double _q) {
    if (_values.empty()) return 0.0;
    std::sort(_values.begin(), _values.end());
    const size_t index =
        std::min(_values.size() - 1, static_cast<size_t>(_q * static_cast<double>(_values.size())));
    return _values[index];
}

const char* ResultName(eSOLVE_RESULT _result) {
    switch (_result) {
        case eSOLVE_RESULT::won:
            return "won";
        case eSOLVE_RESULT::lost:
            return "lost";
        default:
            return "undecided";
    }
}

}  // namespace

int Bench(const std::vector<std::string>& _args) {
    uint32_t seed = BENCH_SEED;
    int deals = BENCH_DEALS;
    int threads = BENCH_THREADS;
    std::string csv;
    int first = 0;
    SolveLimits limits;
    limits.maxSeconds = BENCH_SECONDS;
    std::vector<int> draws(DRAW_COUNTS.begin(), DRAW_COUNTS.end());
    for (size_t i = 0; i < _args.size(); ++i) {
        const bool hasValue = i + 1 < _args.size();
        if (!hasValue) return BenchUsage();
        if (_args[i] == "--seed") {
            seed = static_cast<uint32_t>(std::stoul(_args[++i]));
        } else if (_args[i] == "--deals") {
            deals = std::stoi(_args[++i]);
        } else if (_args[i] == "--seconds") {
            limits.maxSeconds = std::stod(_args[++i]);
        } else if (_args[i] == "--nodes") {
            limits.maxNodes = std::stoll(_args[++i]);
        } else if (_args[i] == "--threads") {
            threads = std::max(1, std::stoi(_args[++i]));
        } else if (_args[i] == "--first") {
            first = std::stoi(_args[++i]);
        } else if (_args[i] == "--draw") {
            draws = {std::stoi(_args[++i])};
            if (draws[0] != 1 && draws[0] != 3) return BenchUsage();
        } else if (_args[i] == "--narrow") {
            limits.narrowShare = std::stod(_args[++i]);
            if (!(limits.narrowShare >= 0.0 && limits.narrowShare <= 1.0)) return BenchUsage();
        } else if (_args[i] == "--megabytes") {
            limits.maxBytes = static_cast<size_t>(std::stoull(_args[++i])) << 20;
        } else if (_args[i] == "--csv") {
            csv = _args[++i];
        } else {
            return BenchUsage();
        }
    }

    const size_t modes = draws.size();
    const bool peakReset = ResetResidentPeak();
    const double residentBefore = StatusMebibytes("VmRSS");
    std::vector<std::vector<SolveReport>> reports(static_cast<size_t>(std::max(deals, 0)),
                                                  std::vector<SolveReport>(modes));
    std::atomic<int> next{0};
    std::atomic<int> refused{0};
    const auto work = [&] {
        for (int d = next++; d < deals; d = next++) {
            const SolverTable table = RandomDeal(DealSeed(seed, first + d));
            for (size_t m = 0; m < modes; ++m) {
                reports[d][m] = Solve(table, draws[m], limits);
                // A won line that the table's rules refuse would make every other figure worthless.
                if (reports[d][m].result == eSOLVE_RESULT::won &&
                    !ReplayLine(table, draws[m], reports[d][m].line).empty()) {
                    ++refused;
                }
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& thread : pool) thread.join();

    fmt::print("dealtool bench: {} random deals of seed {}, {} s budget, {} threads\n", deals, seed,
               limits.maxSeconds, threads);
    for (size_t m = 0; m < modes; ++m) {
        int decided = 0;
        int won = 0;
        std::vector<double> times;
        std::vector<double> memory;
        for (const auto& deal : reports) {
            const SolveReport& report = deal[m];
            decided += report.result != eSOLVE_RESULT::undecided;
            won += report.result == eSOLVE_RESULT::won;
            times.push_back(report.seconds);
            memory.push_back(static_cast<double>(report.peakBytes) / MEBIBYTE);
        }
        const double count = std::max(1.0, static_cast<double>(deals));
        fmt::print(
            "draw {}: decided {:.1f} %, won {:.1f} % of all ({:.1f} % of decided), time median {:.3f} s p99 "
            "{:.3f} s "
            "max {:.3f} s, memory median {:.1f} MiB p99 {:.1f} MiB max {:.1f} MiB\n",
            draws[m], 100.0 * decided / count, 100.0 * won / count, 100.0 * won / std::max(1, decided),
            Quantile(times, 0.5), Quantile(times, 0.99), Quantile(times, 1.0), Quantile(memory, 0.5),
            Quantile(memory, 0.99), Quantile(memory, 1.0));
    }
    // What the solves held at most beyond what the process held before them, all threads together.
    const double residentPeak = StatusMebibytes("VmHWM");
    if (peakReset && residentBefore >= 0 && residentPeak >= 0)
        fmt::print("resident memory: {:.1f} MiB before the solves, peak {:.1f} MiB above it\n",
                   residentBefore, std::max(0.0, residentPeak - residentBefore));
    if (refused > 0) {
        fmt::print(stderr, "dealtool bench: {} won lines break the table's rules\n", refused.load());
        return 1;
    }
    if (!csv.empty()) {
        std::ofstream out(csv);
        out << "deal,draw,result,seconds,nodes,positions,peak_bytes,line_length,narrow_nodes\n";
        for (int d = 0; d < deals; ++d) {
            for (size_t m = 0; m < modes; ++m) {
                const SolveReport& r = reports[d][m];
                out << fmt::format("{},{},{},{:.4f},{},{},{},{},{}\n", first + d, draws[m],
                                   ResultName(r.result), r.seconds, r.nodes, r.positions, r.peakBytes,
                                   r.line.size(), r.narrowNodes);
            }
        }
    }
    return 0;
}

namespace {

constexpr int RESULTS = static_cast<int>(eSOLVE_RESULT::max);

// Deal and draw to the answer, from a bench CSV; empty when the file cannot be read.
std::map<std::pair<int, int>, int> ReadAnswers(const std::string& _path) {
    std::map<std::pair<int, int>, int> answers;
    std::ifstream in(_path);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string deal, draw, result;
        if (!std::getline(fields, deal, ',') || !std::getline(fields, draw, ',') ||
            !std::getline(fields, result, ','))
            continue;
        for (int r = 0; r < RESULTS; ++r) {
            if (result == ResultName(static_cast<eSOLVE_RESULT>(r)))
                answers[{std::stoi(deal), std::stoi(draw)}] = r;
        }
    }
    return answers;
}

}  // namespace

int CompareBenches(const std::vector<std::string>& _args) {
    if (_args.size() != 2) {
        fmt::print(stderr, "usage: dealtool compare OLD.csv NEW.csv\n");
        return 2;
    }
    const auto before = ReadAnswers(_args[0]);
    const auto after = ReadAnswers(_args[1]);
    if (before.empty() || after.empty()) {
        fmt::print(stderr, "dealtool compare: no answers in {}\n", before.empty() ? _args[0] : _args[1]);
        return 1;
    }
    int flips = 0;
    for (const int draw : DRAW_COUNTS) {
        std::array<std::array<int, RESULTS>, RESULTS> table{};
        int missing = 0;
        for (const auto& [key, old] : before) {
            if (key.second != draw) continue;
            const auto found = after.find(key);
            if (found == after.end()) {
                ++missing;
                continue;
            }
            ++table[old][found->second];
            const bool flip = (old == static_cast<int>(eSOLVE_RESULT::won) &&
                               found->second == static_cast<int>(eSOLVE_RESULT::lost)) ||
                              (old == static_cast<int>(eSOLVE_RESULT::lost) &&
                               found->second == static_cast<int>(eSOLVE_RESULT::won));
            if (flip) {
                fmt::print("deal {} draw {}: {} before, {} now\n", key.first, draw,
                           ResultName(static_cast<eSOLVE_RESULT>(old)),
                           ResultName(static_cast<eSOLVE_RESULT>(found->second)));
                ++flips;
            }
        }
        fmt::print("draw {}: before (rows) against now (columns){}\n", draw,
                   missing > 0 ? fmt::format(", {} deals missing now", missing) : "");
        fmt::print("{:>10} {:>9} {:>9} {:>9}\n", "", "won", "lost", "undecided");
        for (int r = 0; r < RESULTS; ++r) {
            fmt::print("{:>10} {:>9} {:>9} {:>9}\n", ResultName(static_cast<eSOLVE_RESULT>(r)), table[r][0],
                       table[r][1], table[r][2]);
        }
    }
    if (flips > 0) fmt::print(stderr, "dealtool compare: {} deals flip between won and lost\n", flips);
    return flips > 0 ? 1 : 0;
}
