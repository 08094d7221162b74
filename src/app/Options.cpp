// The game's command line.
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

template <class T>
bool ParseNumber(std::string_view _text, T& _out) {
    const auto [ptr, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), _out);
    return ec == std::errc{} && ptr == _text.data() + _text.size();
}

}  // namespace

namespace {

constexpr OptionDoc OPTION_DOCS[] = {
    {"--data-dir", "DIR", "where the preference store and local services live",
     "The default is $XDG_DATA_HOME/cardhaven, or ~/.local/share/cardhaven when XDG_DATA_HOME is not set."},
    {"--headless", "", "no window, null renderer and audio, fixed 1/60 s steps", ""},
    {"--frames", "N", "stop after N frames", ""},
    {"--script", "FILE", "run automation commands (one per line), then exit",
     "The commands are listed in the README. A failing line exits with status 1 and names the line."},
    {"--screenshot", "FILE", "write a PNG of the last frame (window or offscreen)", ""},
    {"--clock", "ISO8601", "start the local clock at this moment (tests, demos)",
     "For example 2026-12-23T08:00:00."},
    {"--seed", "N", "seed of the shared random source", ""},
    {"--lang", "CODE", "en, ko, ja, zh-Hans, zh-Hant for a first start",
     "Later starts keep the language chosen in the settings."},
    {"--cloud-dir", "DIR", "the cloud folder of the saved-game slot (default: DATA-DIR/cloud)",
     "Installations that share the folder share the player's slot."},
    {"--offline", "", "behave as on a machine without a network", ""},
    {"--online", "", "count as online without asking the machine's network (tests)", ""},
    {"--timing", "", "print start-up moments and peak memory on stderr", ""},
    {"--real-clock", "", "run a script on the real clock, paced at the frame rate", ""},
    {"--bench-report", "FILE", "append the frame-time summaries of `bench end` to FILE", ""},
    {"--renderer", "NAME", "auto (default), software, opengl or opengles2: how a window draws",
     "auto takes the GPU's OpenGL, or SDL's software renderer when OpenGL itself draws on the CPU."},
    {"--help", "", "this text", ""},
};

}  // namespace

std::span<const OptionDoc> OptionDocs() {
    return OPTION_DOCS;
}

std::string Options::Usage() {
    constexpr size_t HELP_COLUMN = 24;
    std::string usage = "usage: cardhaven [options]\n";
    for (const OptionDoc& option : OPTION_DOCS) {
        std::string left = "  ";
        left += option.name;
        if (!option.value.empty()) {
            left += ' ';
            left += option.value;
        }
        left.resize(std::max(HELP_COLUMN, left.size() + 1), ' ');
        usage += left + std::string(option.help) + "\n";
    }
    return usage;
}

bool Options::Parse(int _argc, char** _argv, Options& _out, std::string& _error) {
    for (int i = 1; i < _argc; ++i) {
        const std::string_view arg = _argv[i];
        auto value = [&](std::string& _into) {
            if (i + 1 >= _argc) {
                _error = std::string(arg) + " needs a value";
                return false;
            }
            _into = _argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            _out.help = true;
        } else if (arg == "--headless") {
            _out.headless = true;
        } else if (arg == "--offline") {
            _out.offline = true;
        } else if (arg == "--online") {
            _out.online = true;
        } else if (arg == "--timing") {
            _out.timing = true;
        } else if (arg == "--real-clock") {
            _out.realClock = true;
        } else if (arg == "--bench-report") {
            if (!value(_out.benchReport)) return false;
        } else if (arg == "--renderer") {
            if (!value(_out.renderer)) return false;
            if (_out.renderer != "auto" && _out.renderer != "software" && _out.renderer != "opengl" &&
                _out.renderer != "opengles2") {
                _error =
                    "--renderer takes auto, software, opengl or opengles2, not \"" + _out.renderer + "\"";
                return false;
            }
        } else if (arg == "--cloud-dir") {
            if (!value(_out.cloudDir)) return false;
        } else if (arg == "--data-dir") {
            if (!value(_out.dataDir)) return false;
        } else if (arg == "--script") {
            if (!value(_out.script)) return false;
        } else if (arg == "--screenshot") {
            if (!value(_out.screenshot)) return false;
        } else if (arg == "--clock") {
            if (!value(_out.clock)) return false;
        } else if (arg == "--lang") {
            if (!value(_out.lang)) return false;
            if (_out.lang != "en" && _out.lang != "ko" && _out.lang != "ja" && _out.lang != "zh-Hans" &&
                _out.lang != "zh-Hant") {
                _error = "--lang takes en, ko, ja, zh-Hans or zh-Hant, not \"" + _out.lang + "\"";
                return false;
            }
        } else if (arg == "--frames") {
            int64_t n = 0;
            if (!value(text)) return false;
            if (!ParseNumber(text, n) || n < 0) {
                _error = "--frames takes a count of frames, not \"" + text + "\"";
                return false;
            }
            _out.frames = n;
        } else if (arg == "--seed") {
            uint32_t n = 0;
            if (!value(text)) return false;
            if (!ParseNumber(text, n)) {
                _error = "--seed takes a whole number from 0 to 4294967295, not \"" + text + "\"";
                return false;
            }
            _out.seed = n;
        } else {
            _error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    return true;
}
