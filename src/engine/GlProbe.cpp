// The OpenGL probe in a child process (POSIX: fork, a pipe, poll); elsewhere it never starts.
#include "engine/GlProbe.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define CARDHAVEN_GL_PROBE_FORK 1
#endif

namespace engine {

bool IsSoftwareGl(const std::string& _glRenderer) {
    const std::string_view text(_glRenderer);
    return text.find("llvmpipe") != text.npos || text.find("softpipe") != text.npos ||
           text.find("swrast") != text.npos || text.find("Software Rasterizer") != text.npos;
}

AutoRenderer AutoRendererFor(GlAnswer _answer) {
    switch (_answer) {
        case GlAnswer::Gpu:
            return AutoRenderer::Accelerated;
        case GlAnswer::NotStarted:
            return AutoRenderer::AskInProcess;
        case GlAnswer::Cpu:
        case GlAnswer::NoAccelerated:
        case GlAnswer::Failed:
            break;
    }
    // A driver that hung or crashed the child is not tried in the game: software always draws.
    return AutoRenderer::Software;
}

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER

GlAnswer AskSdl() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return GlAnswer::NoAccelerated;
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    if (window == nullptr) return GlAnswer::NoAccelerated;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) return GlAnswer::NoAccelerated;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).rfind("opengl", 0) != 0) {
        return GlAnswer::Gpu;  // an accelerated renderer that is not OpenGL: nothing to ask
    }
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name =
        getString != nullptr ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
    if (name == nullptr) return GlAnswer::Gpu;
    return IsSoftwareGl(name) ? GlAnswer::Cpu : GlAnswer::Gpu;
}

// One letter through the pipe: the answers a child can give.
constexpr char LETTERS[] = {'g', 'c', 'n'};

}  // namespace

GlProbe::GlProbe(GlProbe&& _other) noexcept
    : mPid(_other.mPid), mFd(_other.mFd), mDone(_other.mDone), mAnswer(_other.mAnswer) {
    _other.mPid = -1;
    _other.mFd = -1;
    _other.mDone = true;
}

#ifdef CARDHAVEN_GL_PROBE_FORK

namespace {

// Collects a child that is leaving. One stuck in its driver (killed, but still in the kernel) is
// not waited for beyond a moment: the game starts, and the system collects it later.
void Reap(pid_t _pid) {
    constexpr int REAP_TRIES = 100;
    constexpr auto REAP_STEP = std::chrono::milliseconds(2);
    for (int i = 0; i < REAP_TRIES; ++i) {
        const pid_t done = waitpid(_pid, nullptr, WNOHANG);
        if (done == _pid || (done < 0 && errno != EINTR)) return;
        std::this_thread::sleep_for(REAP_STEP);
    }
}

}  // namespace

GlProbe GlProbe::Start(std::function<GlAnswer()> _ask) {
    GlProbe probe;
    int fds[2];
    if (pipe(fds) != 0) return probe;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return probe;
    }
    if (pid == 0) {
        // The child: answer, then leave at once (no exit handlers: they belong to the parent).
        close(fds[0]);
        const GlAnswer answer = _ask ? _ask() : AskSdl();
        const auto index = static_cast<size_t>(answer);
        const char letter = index < sizeof(LETTERS) ? LETTERS[index] : '?';
        const ssize_t written = write(fds[1], &letter, 1);
        _exit(written == 1 ? 0 : 1);
    }
    close(fds[1]);
    probe.mPid = pid;
    probe.mFd = fds[0];
    return probe;
}

GlAnswer GlProbe::Wait(double _timeoutSeconds) {
    if (mDone || mPid < 0) {
        mDone = true;
        return mAnswer;
    }
    mDone = true;
    mAnswer = GlAnswer::Failed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(_timeoutSeconds);
    char letter = 0;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd pfd{mFd, POLLIN, 0};
        const int ready = poll(&pfd, 1, static_cast<int>(std::max<int64_t>(0, left.count())));
        if (ready < 0 && errno == EINTR) continue;
        if (ready > 0) {
            ssize_t got;
            do {
                got = read(mFd, &letter, 1);
            } while (got < 0 && errno == EINTR);
            if (got != 1) letter = 0;  // closed without an answer: the child died
        }
        break;
    }
    for (size_t i = 0; i < sizeof(LETTERS); ++i) {
        if (letter == LETTERS[i]) mAnswer = static_cast<GlAnswer>(i);
    }
    close(mFd);
    mFd = -1;
    // A child that answered leaves at once; one that did not is stopped.
    if (mAnswer == GlAnswer::Failed) kill(mPid, SIGKILL);
    Reap(mPid);
    mPid = -1;
    return mAnswer;
}

GlProbe::~GlProbe() {
    if (mPid > 0) {
        kill(mPid, SIGKILL);
        Reap(mPid);
    }
    if (mFd >= 0) close(mFd);
}

#else

GlProbe GlProbe::Start(std::function<GlAnswer()>) {
    return GlProbe();
}
GlAnswer GlProbe::Wait(double) {
    return mAnswer;
}
GlProbe::~GlProbe() = default;

#endif

}  // namespace engine
