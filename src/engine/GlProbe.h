// Whether the display's OpenGL draws on the CPU, asked in a short-lived child process so that the
// GL driver (Mesa's llvmpipe alone maps some 65 MB) is never loaded into the game.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class GlAnswer {
    Gpu,            // a hardware OpenGL: worth using
    Cpu,            // OpenGL is itself a software rasteriser (llvmpipe, softpipe, swrast)
    NoAccelerated,  // no accelerated SDL renderer could be made
    Failed,         // the child died, said nothing sensible, or was too slow
    NotStarted,     // no child could be started (no fork here, or it failed)
};

// A GL_RENDERER string names a software rasteriser.
bool IsSoftwareGl(const std::string& _glRenderer);

// How `auto` opens the window's renderer for an answer.
enum class AutoRenderer {
    Software,      // SDL's own software renderer, no GL driver loaded
    Accelerated,   // SDL's accelerated renderer (OpenGL on a GPU)
    AskInProcess,  // no child could ask: make the accelerated one and ask it (loads the driver here)
};
AutoRenderer AutoRendererFor(GlAnswer _answer);

class GlProbe {
public:
    // Forks a child that runs _ask (default: open the video subsystem, make a hidden window and an
    // accelerated renderer, read GL_RENDERER) and writes its answer into a pipe. Call it before
    // this process connects to the display: the child must not share the parent's connection.
    static GlProbe Start(std::function<GlAnswer()> _ask = {});
    GlProbe(GlProbe&& _other) noexcept;
    GlProbe& operator=(GlProbe&&) = delete;
    ~GlProbe();

    // The child's answer, waiting at most _timeoutSeconds; a child still running then is killed.
    // Later calls return the same answer.
    GlAnswer Wait(double _timeoutSeconds);

private:
    GlProbe() = default;
    int mPid = -1;
    int mFd = -1;
    bool mDone = false;
    GlAnswer mAnswer = GlAnswer::NotStarted;
};

}  // namespace engine
