// Measuring the running game: frame-time summaries and start-up timing.
#include "app/FrameBench.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/SdlRenderer.h"
#include "engine/Text.h"
#include "progress/Building.h"
#include "progress/Tutorial.h"
#include "screens/Logo.h"

namespace {

// The value below which _fraction of the samples lie (nearest rank).
double Percentile(std::vector<double> _values, double _fraction) {
    if (_values.empty()) return 0;
    std::sort(_values.begin(), _values.end());
    const auto rank = static_cast<size_t>(_fraction * static_cast<double>(_values.size() - 1) + 0.5);
    return _values[std::min(rank, _values.size() - 1)];
}

constexpr double MS = 1000.0;
constexpr double SIXTY_HZ_MS = 1000.0 / 60;

}  // namespace

FrameRecorder::FrameRecorder(engine::Engine& _engine, std::string _reportFile)
    : mEngine(_engine),
      mReportFile(std::move(_reportFile)),
      mLastFrameEnd(std::chrono::steady_clock::now()) {}

void FrameRecorder::OnFrame() {
    const auto now = std::chrono::steady_clock::now();
    const double interval = std::chrono::duration<double>(now - mLastFrameEnd).count();
    mLastFrameEnd = now;
    const auto& stats = mEngine.GetRenderer().Stats();
    const int blocks = engine::TextSystem::Main().BlocksMade();
    if (mRecording) {
        const bool drawn = mEngine.LastFrameDrawn();
        mSamples.push_back({mEngine.LastFrameCost(), interval, drawn, drawn ? stats.drawCalls : 0,
                            drawn ? stats.quads : 0, stats.texturesMade - mLastTextures,
                            blocks - mLastTextBlocks});
    }
    mLastTextures = stats.texturesMade;
    mLastTextBlocks = blocks;
}

void FrameRecorder::Register(engine::Automation& _automation) {
    _automation.Register(
        "bench", [this](const std::vector<std::string>& _args, const std::string&, std::string& _error) {
            if (_args.size() == 1 && _args[0] == "begin") {
                mSamples.clear();
                mRecording = true;
                return true;
            }
            if (_args.size() == 2 && _args[0] == "end") return End(_args[1], _error);
            if (_args.size() == 1 && _args[0] == "tutorials-done") {
                // Measurements stand where a regular player stands, with no guide over the screen.
                for (int t = static_cast<int>(eTUTORIAL_TYPE::none) + 1;
                     t < static_cast<int>(eTUTORIAL_TYPE::max); ++t) {
                    Tutorial::SetComplete(static_cast<eTUTORIAL_TYPE>(t), true);
                }
                Tutorial::Save();
                return true;
            }
            if (_args.size() == 1 && _args[0] == "town-built") {
                // The town at its largest: every house and decoration standing, the houses gathering gold.
                for (const int id : Building::GetIds()) {
                    if (id <= Building::LAST_HOUSE_ID)
                        Building::StartCollect(id);
                    else
                        Building::SetStatus(id, eBUILDING_STATUS::ready);
                }
                Building::Save();
                return true;
            }
            _error = "usage: bench begin | bench end LABEL | bench tutorials-done | bench town-built";
            return false;
        });
    _automation.Register("swipe", [&_automation](const std::vector<std::string>& _args, const std::string&,
                                                 std::string& _error) {
        float numbers[4] = {};
        int steps = 0;
        try {
            if (_args.size() != 6) throw std::invalid_argument("count");
            for (int i = 0; i < 4; ++i) numbers[i] = std::stof(_args[1 + i]);
            steps = std::stoi(_args[5]);
        } catch (const std::exception&) {
            steps = 0;
        }
        if (steps <= 0) {
            _error = "usage: swipe PATH X Y DX DY STEPS";
            return false;
        }
        engine::Node* node = _automation.Find(_args[0]);
        if (node == nullptr || node->Parent() == nullptr) {
            _error = "no node at " + _args[0];
            return false;
        }
        const engine::Node& parent = *node->Parent();
        const engine::Vec2 centre = parent.ToLocal(node->ToWorld(node->LocalRect().Center()));
        const engine::Vec2 from{centre.x + numbers[0], centre.y + numbers[1]};
        const engine::Vec2 to{from.x + numbers[2], from.y + numbers[3]};
        _automation.DragWorld(parent.ToWorld(from), parent.ToWorld(to), steps);
        return true;
    });
}

bool FrameRecorder::End(const std::string& _label, std::string& _error) {
    if (!mRecording) {
        _error = "bench end without bench begin";
        return false;
    }
    mRecording = false;
    std::vector<double> costs, intervals, calls;
    int drawn = 0, quads = 0, textures = 0, blocks = 0, framesMaking = 0;
    for (const auto& s : mSamples) {
        costs.push_back(s.cost * MS);
        intervals.push_back(s.interval * MS);
        if (s.drawn) {
            ++drawn;
            calls.push_back(s.drawCalls);
            quads = std::max(quads, s.quads);
        }
        textures += s.texturesMade;
        blocks += s.textBlocksMade;
        if (s.texturesMade > 0 || s.textBlocksMade > 0) ++framesMaking;
    }
    nlohmann::ordered_json out;
    out["label"] = _label;
    const auto* sdl = dynamic_cast<const engine::SdlRenderer*>(&mEngine.GetRenderer());
    out["renderer"] = sdl != nullptr ? "sdl-" + sdl->DriverName() : std::string("null");
    out["frames"] = mSamples.size();
    out["frames_drawn"] = drawn;
    out["cost_ms_median"] = Percentile(costs, 0.5);
    out["cost_ms_p99"] = Percentile(costs, 0.99);
    out["cost_ms_max"] = Percentile(costs, 1.0);
    out["slowest_frame"] = costs.empty() ? 0 : std::max_element(costs.begin(), costs.end()) - costs.begin();
    // Frames that missed two display refreshes, by index: where to look first.
    auto slow = nlohmann::ordered_json::array();
    for (size_t i = 0; i < costs.size(); ++i) {
        if (costs[i] > 2 * SIXTY_HZ_MS) slow.push_back({i, std::round(costs[i] * 10) / 10});
    }
    out["slow_frames"] = std::move(slow);
    out["interval_ms_median"] = Percentile(intervals, 0.5);
    out["interval_ms_p99"] = Percentile(intervals, 0.99);
    out["interval_ms_max"] = Percentile(intervals, 1.0);
    out["draw_calls_median"] = Percentile(calls, 0.5);
    out["draw_calls_max"] = Percentile(calls, 1.0);
    out["quads_max"] = quads;
    out["textures_made"] = textures;
    out["text_blocks_made"] = blocks;
    out["frames_making_textures"] = framesMaking;
    std::cout
        << fmt::format(
               "bench {} ({}): {} frames ({} drawn), cost median {:.3f} ms p99 {:.3f} ms max {:.3f} ms, "
               "interval median {:.2f} ms p99 {:.2f} ms, draw calls median {} max {}, {} textures and {} "
               "text blocks made in {} frames",
               _label, out["renderer"].get<std::string>(), mSamples.size(), drawn, Percentile(costs, 0.5),
               Percentile(costs, 0.99), Percentile(costs, 1.0), Percentile(intervals, 0.5),
               Percentile(intervals, 0.99), Percentile(calls, 0.5), Percentile(calls, 1.0), textures, blocks,
               framesMaking)
        << std::endl;
    if (!mReportFile.empty()) {
        std::ofstream file(mReportFile, std::ios::app);
        file << out.dump() << '\n';
        if (!file) {
            _error = "cannot write " + mReportFile;
            return false;
        }
    }
    mSamples.clear();
    return true;
}

// --- start-up timing ---------------------------------------------------------------------------

namespace {

double gMainMono = 0;     // CLOCK_MONOTONIC at main, seconds
double gStartToMain = 0;  // seconds from the process's start to main (10 ms steps of the kernel's clock)
bool gFirstFrame = false;
bool gLogo = false;
bool gTown = false;
double gLogoAt = 0;

double Now(clockid_t _clock) {
    timespec ts{};
    clock_gettime(_clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The process's start in seconds since boot, from /proc/self/stat (field 22, in clock ticks).
double ProcessStartSinceBoot() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 3 (state) is the first after the name; starttime is field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

double SinceStartMs(double _mono) {
    return (gStartToMain + _mono - gMainMono) * MS;
}
double SinceStartMs() {
    return SinceStartMs(Now(CLOCK_MONOTONIC));
}

}  // namespace

void StartTiming::MarkMain() {
    gMainMono = Now(CLOCK_MONOTONIC);
    const double start = ProcessStartSinceBoot();
    gStartToMain = start >= 0 ? std::max(0.0, Now(CLOCK_BOOTTIME) - start) : 0;
}

void StartTiming::Print(const std::string& _event) {
    PrintAt(_event, Now(CLOCK_MONOTONIC));
}

void StartTiming::PrintAt(const std::string& _event, double _mono) {
    // mono: the monotonic clock, for a harness that knows when it started the process.
    std::fprintf(stderr, "timing %s %.1f ms mono=%.6f\n", _event.c_str(), SinceStartMs(_mono), _mono);
}

void StartTiming::OnFrame(engine::Engine& _engine) {
    const std::string& scene = _engine.Scenes().ActiveSceneName();
    if (!gFirstFrame && _engine.LastFrameDrawn()) {
        gFirstFrame = true;
        Print("first-frame");
    }
    if (!gLogo && scene == "Logo") {
        gLogo = true;
        gLogoAt = SinceStartMs();
        Print("logo");
    }
    if (!gTown && scene == "Menu" && _engine.LastFrameDrawn()) {
        gTown = true;
        Print("town");
        std::fprintf(stderr, "timing town-beyond-logo-minimum %.1f ms\n",
                     SinceStartMs() - gLogoAt - Logo::MIN_SHOW_SECONDS * MS);
    }
}

void StartTiming::PrintPeakMemory() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::fprintf(stderr, "timing peak-rss %.1f MB\n", std::stod(line.substr(6)) / 1024.0);
            return;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "timing peak-rss %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}
