// Starting the game and its tools as separate processes, without a shell, and ending them.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace reliability {

// Starts _argv[0] (a path) with _argv; its standard output and error go to _output.
pid_t Spawn(const std::vector<std::string>& _argv, const std::filesystem::path& _output);

struct Exit {
    int code = -1;   // the exit status, or -1 when a signal ended it
    int signal = 0;  // the signal that ended it, or 0
};
Exit Wait(pid_t _pid);

struct Finished {
    Exit exit;
    std::string output;
};
// Runs to the end and reads what it wrote.
Finished Run(const std::vector<std::string>& _argv, const std::filesystem::path& _output);

std::string ReadFile(const std::filesystem::path& _file);
void WriteFile(const std::filesystem::path& _file, const std::string& _text);

}  // namespace reliability
