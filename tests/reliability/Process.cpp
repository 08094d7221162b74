// Processes through posix_spawn: the arguments go to the program as they are, no shell in between.
#include "reliability/Process.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

// Starts a program with its output redirected to a file, waits for it to end, and hands back how
// it ended together with what it wrote. Run chains the steps: Spawn, then Wait, then ReadFile, so
// the file is read only after the process is gone.
extern char** environ;

namespace reliability {

pid_t Spawn(const std::vector<std::string>& _argv, const std::filesystem::path& _output) {
    std::vector<char*> argv;
    // The pointers borrow the strings in _argv, which outlive the spawn call; the list must end in
    // a null pointer.
    for (const auto& arg : _argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, _output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order added, so descriptor 2 copies the already redirected 1 and both
    // streams share one file offset.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + _argv[0]);
    return pid;
}

Exit Wait(pid_t _pid) {
    int status = 0;
    Exit exit;
    while (waitpid(_pid, &status, 0) < 0) {
        // A signal may interrupt the wait, which is then repeated; another error returns code -1
        // and signal 0.
        if (errno != EINTR) return exit;
    }
    if (WIFEXITED(status)) exit.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
    return exit;
}

Finished Run(const std::vector<std::string>& _argv, const std::filesystem::path& _output) {
    Finished finished;
    finished.exit = Wait(Spawn(_argv, _output));
    finished.output = ReadFile(_output);
    return finished;
}

std::string ReadFile(const std::filesystem::path& _file) {
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& _file, const std::string& _text) {
    std::ofstream out(_file, std::ios::binary | std::ios::trunc);
    out << _text;
}

}  // namespace reliability
