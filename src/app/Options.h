// The game's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// One option as --help and the manual page list it.
struct OptionDoc {
    std::string_view name;   // "--data-dir"
    std::string_view value;  // "DIR", or empty for a switch
    std::string_view help;   // one line for --help
    std::string_view more;   // what the manual adds to it, or empty
};

// Every option, in the order --help lists them.
std::span<const OptionDoc> OptionDocs();

struct Options {
    std::string dataDir;
    bool headless = false;
    std::optional<int64_t> frames;
    std::string script;
    std::string screenshot;
    std::string clock;
    std::optional<uint32_t> seed;
    std::string lang;
    std::string cloudDir;
    bool offline = false;
    bool online = false;
    bool timing = false;     // start-up moments and peak memory on stderr
    bool realClock = false;  // scripts on the real clock, paced like the game
    std::string benchReport;
    std::string renderer = "auto";  // where `bench end` writes its frame-time summaries
    bool help = false;

    // Reads argv; false with a message naming the bad option.
    static bool Parse(int _argc, char** _argv, Options& _out, std::string& _error);
    // The --help text, made from OptionDocs().
    static std::string Usage();
};
