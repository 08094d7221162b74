// The OpenGL probe's child: its answer comes through, and a child that dies, babbles or hangs
// leaves the window on the software renderer without holding up the start for long.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "engine/GlProbe.h"

using engine::AutoRenderer;
using engine::GlAnswer;
using engine::GlProbe;

// The same probe is asked twice, so its answer has to outlast the child that gave it: the second
// Wait finds no child left to ask.
TEST(GlProbe, TheChildsAnswerComesThroughAndTheChildIsReaped) {
    for (const GlAnswer answer : {GlAnswer::Gpu, GlAnswer::Cpu, GlAnswer::NoAccelerated}) {
        GlProbe probe = GlProbe::Start([answer] { return answer; });
        EXPECT_EQ(probe.Wait(5), answer);
        EXPECT_EQ(probe.Wait(5), answer) << "asked again";
    }
    // No child is left behind, not even a zombie.
    errno = 0;
    // With WNOHANG, waitpid gives 0 while a child still runs and a pid for one that ended
    // unreaped; only a process without children gets -1 with ECHILD. errno is cleared first so
    // that an older value cannot pass the check.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(GlProbe, AChildThatDiesOrHangsIsAFailureAndDrawsInSoftware) {
    struct Case {
        const char* what;
        std::function<GlAnswer()> ask;
    };
    const Case cases[] = {
        {"is killed (a driver crash)",
         []() -> GlAnswer {
             // SIGKILL cannot be caught, so the child ends here; the return only completes the
             // lambda.
             kill(getpid(), SIGKILL);
             return GlAnswer::Gpu;
         }},
        {"exits without a word", []() -> GlAnswer { _exit(0); }},
        {"hangs",
         []() -> GlAnswer {
             // Far longer than the 0.3 s wait and the 10 s bound below, so a probe that sat out
             // the sleep would fail the test.
             std::this_thread::sleep_for(std::chrono::seconds(30));
             return GlAnswer::Gpu;
         }},
    };
    for (const auto& c : cases) {
        // Taken before Start, so the time covers launching the child as well as waiting for it and
        // stopping it.
        const auto start = std::chrono::steady_clock::now();
        GlProbe probe = GlProbe::Start(c.ask);
        const GlAnswer answer = probe.Wait(0.3);
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(answer, GlAnswer::Failed) << c.what;
        EXPECT_LT(waited, 10) << c.what << ": the hung child was not stopped";
        EXPECT_EQ(engine::AutoRendererFor(answer), AutoRenderer::Software) << c.what;
    }
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(GlProbe, OnlyAHardwareAnswerTakesOpenGLAndNoChildMeansAskingHere) {
    EXPECT_EQ(engine::AutoRendererFor(GlAnswer::Gpu), AutoRenderer::Accelerated);
    EXPECT_EQ(engine::AutoRendererFor(GlAnswer::Cpu), AutoRenderer::Software);
    EXPECT_EQ(engine::AutoRendererFor(GlAnswer::NoAccelerated), AutoRenderer::Software);
    // NotStarted is kept apart from Failed: without a child nothing is known about the driver,
    // whereas a failed one counts against it.
    EXPECT_EQ(engine::AutoRendererFor(GlAnswer::NotStarted), AutoRenderer::AskInProcess);
    EXPECT_TRUE(engine::IsSoftwareGl("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(engine::IsSoftwareGl("Software Rasterizer"));
    // A hardware driver's name can mention LLVM too, so that word alone must not count as
    // software.
    EXPECT_FALSE(engine::IsSoftwareGl("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)"));
    EXPECT_FALSE(engine::IsSoftwareGl("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
}
