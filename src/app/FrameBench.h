// Measuring the running game: per-frame cost recorded between `bench begin` and `bench end`
// (automation commands), and the start-up moments and peak memory of --timing.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Automation;
class Engine;
}  // namespace engine

class FrameRecorder {
public:
    // Summaries go to stdout, and are appended as JSON lines to _reportFile when it is given.
    FrameRecorder(engine::Engine& _engine, std::string _reportFile);

    // Adds `bench begin`, `bench end LABEL`, `bench tutorials-done` (a player past every guide),
    // `bench town-built` (every house and decoration standing) and `swipe PATH X Y DX DY STEPS`: a
    // drag from the node's centre moved by (X, Y), over (DX, DY), in STEPS frames, in the parent's units.
    void Register(engine::Automation& _automation);
    // The engine's frame listener.
    void OnFrame();

private:
    struct Sample {
        double cost;      // Engine::LastFrameCost: update, sequences, drawing and present
        double interval;  // wall time since the previous frame ended, pacing included
        bool drawn;
        int drawCalls;
        int quads;
        int texturesMade;
        int textBlocksMade;
    };
    bool End(const std::string& _label, std::string& _error);

    engine::Engine& mEngine;
    std::string mReportFile;
    bool mRecording = false;
    std::vector<Sample> mSamples;
    std::chrono::steady_clock::time_point mLastFrameEnd;
    int mLastTextures = 0;
    int mLastTextBlocks = 0;
};

// --timing: moments since the process started, on stderr, one "timing NAME MS ms" line each.
class StartTiming {
public:
    // Call first thing in main().
    static void MarkMain();
    static void Print(const std::string& _event);
    // An event that happened at _mono (seconds on the monotonic clock).
    static void PrintAt(const std::string& _event, double _mono);
    // Watches the frames for the first one shown, the logo and the first town frame.
    static void OnFrame(engine::Engine& _engine);
    // The peak resident memory, at exit.
    static void PrintPeakMemory();
};
