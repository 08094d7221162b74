// Timed sequences: what they wait for, and that they never outlive their owner.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "harness/TestApp.h"

using engine::Node;
using engine::Routine;
using testing_support::TestApp;

namespace {

// Counts how far its sequences got.
class Runner : public Node {
public:
    Runner() : Node("runner") {}
    int steps = 0;
    std::vector<int64_t> frames;

    // The step is counted before the wait, so the first one happens inside StartRoutine and each
    // later one a frame after. Counting(3) counts at once, then in frames 1 and 2, and ends in
    // frame 3, when its last wait returns.
    Routine Counting(int _n) {
        for (int i = 0; i < _n; ++i) {
            ++steps;
            frames.push_back(engine::Clock::Main().FrameCount());
            co_await engine::NextFrame();
        }
    }
    Routine WaitSeconds(double _s, bool _real) {
        if (_real) {
            co_await engine::RealSeconds(_s);
        } else {
            co_await engine::Seconds(_s);
        }
        frames.push_back(engine::Clock::Main().FrameCount());
    }
    Routine Outer() {
        steps = 1;
        co_await Counting(3);
        steps += 100;
    }
    Routine StopsItself() {
        ++steps;
        // The sequence being stopped is the one running this line. It goes on to its next wait and
        // is not resumed from there, so steps stays at 1.
        StopAllRoutines();
        co_await engine::NextFrame();
        ++steps;  // never reached
    }
    // Starts many more sequences on its own node while it runs.
    Routine Spawner(int _count) {
        co_await engine::NextFrame();
        for (int i = 0; i < _count; ++i) StartRoutine(Counting(2));
        co_await engine::NextFrame();
        ++steps;
    }
    Routine EndOfFrameThenNext(std::vector<std::string>& _log) {
        co_await engine::EndOfFrame();
        _log.push_back("end of frame");
        co_await engine::NextFrame();
        _log.push_back("next frame");
    }
};

class LateLogger : public Node {
public:
    explicit LateLogger(std::vector<std::string>& _log) : Node("late"), mLog(_log) {}

protected:
    void LateUpdate() override { mLog.push_back("late update"); }

private:
    std::vector<std::string>& mLog;
};

}  // namespace

TEST(Routine, RunsItsFirstPartAtOnceAndOneStepPerFrame) {
    TestApp app;
    auto* runner = app.Root().AddChild<Runner>();
    runner->StartRoutine(runner->Counting(3));
    EXPECT_EQ(runner->steps, 1);
    app.Step(5);
    EXPECT_EQ(runner->steps, 3);
    EXPECT_EQ(runner->frames[1] - runner->frames[0], 1);
    EXPECT_EQ(runner->frames[2] - runner->frames[1], 1);
    EXPECT_EQ(runner->RoutineCount(), 0u);
}

TEST(Routine, ScaledSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    TestApp app;
    auto* scaled = app.Root().AddChild<Runner>();
    auto* real = app.Root().AddChild<Runner>();
    // At half speed one scaled second takes two real ones: 120 frames against 60 at the rate the
    // app is stepped, and 130 steps leave room for both.
    engine::Clock::Main().SetTimeScale(0.5f);
    const int64_t start = engine::Clock::Main().FrameCount();
    scaled->StartRoutine(scaled->WaitSeconds(1.0, false));
    real->StartRoutine(real->WaitSeconds(1.0, true));
    app.Step(130);
    // Clock::Main() is shared beyond this test, so the scale goes back before the ASSERT lines,
    // which leave the function when they fail.
    engine::Clock::Main().SetTimeScale(1);
    ASSERT_EQ(real->frames.size(), 1u);
    ASSERT_EQ(scaled->frames.size(), 1u);
    EXPECT_NEAR(real->frames[0] - start, 60, 1);
    EXPECT_NEAR(scaled->frames[0] - start, 120, 1);
}

TEST(Routine, AwaitingAnotherSequenceRunsItToItsEnd) {
    TestApp app;
    auto* runner = app.Root().AddChild<Runner>();
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->steps, 2) << "the inner sequence's first part runs at once";
    app.Step(2);
    EXPECT_EQ(runner->steps, 4);
    // The third frame ends the inner sequence's last wait, and the outer one carries on in that
    // same frame rather than the next: 4 + 100.
    app.Step(1);
    EXPECT_EQ(runner->steps, 104);
}

TEST(Routine, UntilIsCheckedFromTheNextFrame) {
    TestApp app;
    auto* runner = app.Root().AddChild<Runner>();
    bool open = true;
    int reached = 0;
    struct Waiter {
        // The references are parameters, so they are kept with the suspended sequence and the
        // condition can read through them in later frames.
        static Routine Run(bool& _open, int& _reached) {
            co_await engine::Until([&] { return _open; });
            ++_reached;
        }
    };
    runner->StartRoutine(Waiter::Run(open, reached));
    // The condition is already true here, yet the sequence has not gone on: it is not tested when
    // the wait begins. Closing it before the first frame therefore keeps the sequence waiting.
    EXPECT_EQ(reached, 0);
    open = false;
    app.Step(3);
    EXPECT_EQ(reached, 0);
    open = true;
    app.Step(1);
    EXPECT_EQ(reached, 1);
}

TEST(Routine, EndOfFrameComesAfterTheLateUpdates) {
    // Declared before the app so that it is destroyed after it: the logger node and the sequence
    // both hold a reference to it.
    std::vector<std::string> log;
    TestApp app;
    app.Root().AddChild<LateLogger>(log);
    auto* runner = app.Root().AddChild<Runner>();
    runner->StartRoutine(runner->EndOfFrameThenNext(log));
    app.Step(2);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "late update");
    EXPECT_EQ(log[1], "end of frame");
    EXPECT_EQ(log[2], "next frame") << "sequences run before the late updates";
    EXPECT_EQ(log[3], "late update");
}

// The end-of-frame pass runs only when some sequence waits for it; whatever began that wait (a
// sequence every frame, one inside another, one started by a late update, one started in the
// pass itself) it still comes on the frame it should, once per frame.
class EndOfFrameUser : public Node {
public:
    EndOfFrameUser() : Node("eof") {}
    std::vector<std::pair<std::string, int64_t>> log;
    bool startFromLate = false;

    void Note(const std::string& _what) { log.emplace_back(_what, engine::Clock::Main().FrameCount()); }
    Routine EveryFrame(int _n) {
        for (int i = 0; i < _n; ++i) {
            co_await engine::EndOfFrame();
            Note("every");
        }
    }
    Routine Inner() {
        // Started before frame f, this wait ends in f + 1, early enough for that frame's own
        // end-of-frame pass. The second end-of-frame wait begins inside the pass, so it is met in
        // f + 2.
        co_await engine::Frames(2);
        co_await engine::EndOfFrame();
        Note("inner");
        co_await engine::EndOfFrame();
        Note("inner again");
    }
    Routine Outer() {
        co_await Inner();
        Note("outer");
    }
    // Takes its text by value: it is read after a wait, when a temporary made at the call would be
    // gone.
    Routine Once(std::string _what) {
        co_await engine::EndOfFrame();
        Note(_what);
        // Begun in the pass: the next frame's.
        StartRoutine(Later());
    }
    Routine Later() {
        co_await engine::EndOfFrame();
        Note("later");
    }

protected:
    void LateUpdate() override {
        // Reads the flag and clears it together, so one request starts one sequence although this
        // runs every frame.
        if (!std::exchange(startFromLate, false)) return;
        Note("late");
        StartRoutine(Once("from late"));
    }
};

TEST(Routine, TheEndOfFramePassComesWheneverASequenceWaitsForIt) {
    TestApp app;
    app.Step(3);  // frames with no such wait
    auto* user = app.Root().AddChild<EndOfFrameUser>();
    const int64_t start = engine::Clock::Main().FrameCount();
    user->StartRoutine(user->EveryFrame(3));
    user->StartRoutine(user->Outer());
    app.Step(1);
    app.Step(3);
    // Frames f to f + 3 have passed, the last with nothing to note. The flag is seen in f + 4,
    // whose late update starts a wait that the same frame's pass still meets.
    user->startFromLate = true;
    app.Step(3);
    using Entry = std::pair<std::string, int64_t>;
    const int64_t f = start + 1;  // the first frame stepped
    const std::vector<Entry> expected = {
        {"every", f},     {"every", f + 1}, {"inner", f + 1},     {"every", f + 2}, {"inner again", f + 2},
        {"outer", f + 2}, {"late", f + 4},  {"from late", f + 4}, {"later", f + 5},
    };
    EXPECT_EQ(user->log, expected);
}

TEST(Routine, ADestroyedNodesSequencesNeverRunAgain) {
    TestApp app;
    auto* runner = app.Root().AddChild<Runner>();
    runner->StartRoutine(runner->Counting(100));
    app.Step(3);
    // Copied out because runner must not be read once the node is destroyed. The expected 4 is one
    // step at the start and one in each of three frames.
    const int before = runner->steps;
    engine::Weak<Runner> weak = runner;
    runner->Destroy();
    app.Step(10);
    EXPECT_FALSE(weak);
    EXPECT_EQ(before, 4);
}

TEST(Routine, DeactivationStopsSequencesAndInactiveNodesStartNone) {
    TestApp app;
    auto* parent = app.Root().AddChild<Node>("parent");
    auto* runner = parent->AddChild<Runner>();
    runner->StartRoutine(runner->Counting(100));
    parent->SetActive(false);
    EXPECT_EQ(runner->RoutineCount(), 0u);
    parent->SetActive(true);
    app.Step(5);
    EXPECT_EQ(runner->steps, 1) << "a stopped sequence does not come back";
    parent->SetActive(false);
    // The refused start returns 0 and steps stays at 1: calling Counting only makes the sequence,
    // and none of its body runs until it is started.
    EXPECT_EQ(runner->StartRoutine(runner->Counting(5)), 0u);
    EXPECT_EQ(runner->steps, 1);
}

TEST(Routine, ASequenceMayStopItselfWhileRunning) {
    TestApp app;
    auto* runner = app.Root().AddChild<Runner>();
    runner->StartRoutine(runner->StopsItself());
    app.Step(3);
    EXPECT_EQ(runner->steps, 1);
    EXPECT_EQ(runner->RoutineCount(), 0u);
}

TEST(Routine, ASequenceMayStartOthersOnItsOwnNode) {
    TestApp app;
    auto* runner = app.Root().AddChild<Runner>();
    runner->StartRoutine(runner->Spawner(64));
    // Frame 1 starts the 64, each taking its first step at once. Frame 2 gives each its second and
    // the spawner its one, 129 in all, and frame 3 ends them.
    app.Step(5);
    EXPECT_EQ(runner->steps, 64 * 2 + 1);
    EXPECT_EQ(runner->RoutineCount(), 0u);
}
