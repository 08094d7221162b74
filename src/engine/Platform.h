// What the game asks of the operating system: language, identity, network, addresses, quitting.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Math2D.h"

namespace engine {

class Platform {
public:
    // The system's language as one of the game's codes: "en", "ko", "ja", "zh-Hans", "zh-Hant".
    static std::string SystemLanguage();
    // "Linux", "Android", ... as the version text names it.
    static std::string Name();
    static std::string AppVersion();
    static std::string DeviceDescription();
    // Whether a network other than loopback is up.
    static bool IsInternetReachable();

    // Opens an address in the user's browser or mail program. Only https, http and mailto
    // addresses are opened, and never through a shell; false when refused or failed.
    static bool OpenUrl(std::string_view _url);
    static bool IsOpenableUrl(std::string_view _url);
    // Tests and headless runs replace the opener to see what would have been opened.
    static void SetUrlOpener(std::function<bool(const std::string&)> _opener);

    // Hands memory the game has freed back to the system (the allocator keeps freed pages of a
    // scene's pictures otherwise, and they count against the game's resident memory).
    static void ReturnFreedMemory();

    // Asks the application to quit at the end of the frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    // Dots per inch of the screen (160 when unknown).
    static float ScreenDpi();
    static void SetScreenDpi(float _dpi);
    // The part of the screen free of notches, in screen pixels (the whole screen on the desktop).
    static Rect SafeArea();
    static void SetSafeArea(Rect _area);

    // The language chosen with --lang for a first start, or empty.
    static const std::string& LanguageOverride();
    static void SetLanguageOverride(std::string _code);
    // Maps a locale name ("ko_KR.UTF-8", "zh_TW", "zh-Hant") to a game language code.
    static std::string LanguageFromLocale(std::string_view _locale);
};

}  // namespace engine
