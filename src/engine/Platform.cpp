// What the game asks of the operating system.
#include "engine/Platform.h"

#include <ifaddrs.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fmt/format.h>

extern char** environ;

namespace engine {

namespace {

bool gQuit = false;
float gDpi = 160;
std::optional<Rect> gSafeArea;
std::string gLanguageOverride;
std::function<bool(const std::string&)> gOpener;

std::string Lower(std::string_view _s) {
    std::string out(_s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Starts xdg-open with the address as its one argument: no shell ever sees the text.
bool SpawnOpener(const std::string& _url) {
    const char* argv[] = {"xdg-open", _url.c_str(), nullptr};
    // Openers started before that have finished are reaped here, so none lingers as a zombie.
    static std::vector<pid_t> started;
    std::erase_if(started, [](pid_t _pid) {
        int status = 0;
        return waitpid(_pid, &status, WNOHANG) != 0;
    });
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    started.push_back(pid);
    return true;
}

}  // namespace

std::string Platform::LanguageFromLocale(std::string_view _locale) {
    const std::string l = Lower(_locale);
    // The language is the part before the region, script or encoding: "ko_KR.UTF-8" -> "ko".
    const std::string language = l.substr(0, l.find_first_of("_-.@"));
    if (language == "ko") return "ko";
    if (language == "ja") return "ja";
    if (language == "zh") {
        // A script named outright decides; otherwise the region does.
        if (l.find("hans") != std::string::npos) return "zh-Hans";
        if (l.find("hant") != std::string::npos || l.find("tw") != std::string::npos ||
            l.find("hk") != std::string::npos || l.find("mo") != std::string::npos) {
            return "zh-Hant";
        }
        return "zh-Hans";
    }
    return "en";
}

std::string Platform::SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(var);
        if (value != nullptr && *value != '\0' && std::string_view(value) != "C" &&
            std::string_view(value) != "POSIX") {
            return LanguageFromLocale(value);
        }
    }
    return "en";
}

std::string Platform::Name() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Desktop";
#endif
}

std::string Platform::AppVersion() {
#ifdef CARDHAVEN_VERSION
    return CARDHAVEN_VERSION;
#else
    return "0.0.0";
#endif
}

std::string Platform::DeviceDescription() {
    utsname u{};
    if (uname(&u) != 0) return Name();
    return fmt::format("{} {} {}", u.sysname, u.release, u.machine);
}

bool Platform::IsInternetReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr) continue;
        if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK)) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up;
}

bool Platform::IsOpenableUrl(std::string_view _url) {
    const std::string l = Lower(_url.substr(0, std::min<size_t>(_url.size(), 8)));
    const bool scheme =
        l.rfind("https://", 0) == 0 || l.rfind("http://", 0) == 0 || l.rfind("mailto:", 0) == 0;
    if (!scheme) return false;
    // No control characters or spaces: the opener gets exactly one well-formed address.
    return std::none_of(_url.begin(), _url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7F; });
}

bool Platform::OpenUrl(std::string_view _url) {
    if (!IsOpenableUrl(_url)) return false;
    const std::string url(_url);
    if (gOpener) return gOpener(url);
    return SpawnOpener(url);
}

void Platform::SetUrlOpener(std::function<bool(const std::string&)> _opener) {
    gOpener = std::move(_opener);
}

void Platform::ReturnFreedMemory() {
#if defined(__GLIBC__)
    // glibc returns only the top of its heap by itself; freed pages further down stay resident.
    malloc_trim(0);
#endif
}

void Platform::Quit() {
    gQuit = true;
}
bool Platform::QuitRequested() {
    return gQuit;
}
void Platform::ClearQuitRequest() {
    gQuit = false;
}

float Platform::ScreenDpi() {
    return gDpi;
}
void Platform::SetScreenDpi(float _dpi) {
    gDpi = _dpi > 0 ? _dpi : 160;
}

Rect Platform::SafeArea() {
    return gSafeArea.value_or(Rect{0, 0, 0, 0});
}
void Platform::SetSafeArea(Rect _area) {
    gSafeArea = _area;
}

const std::string& Platform::LanguageOverride() {
    return gLanguageOverride;
}
void Platform::SetLanguageOverride(std::string _code) {
    gLanguageOverride = std::move(_code);
}

}  // namespace engine
