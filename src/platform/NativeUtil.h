// The bridge to the operating system: whether the machine is online, and opening addresses.
#pragma once

#include <string>

#include "ui/Singleton.h"

class NativeUtil final : public Singleton<NativeUtil> {
public:
    std::string_view TypeName() const override { return "NativeUtil"; }

    // --offline: the game behaves as on a machine without a network.
    static void SetForcedOffline(bool _offline) { mForcedOffline = _offline; }
    static bool IsForcedOffline() { return mForcedOffline; }
    // The machine's interfaces are not asked and the game counts as online (unless forced offline).
    // The tests run so, whatever network the machine they run on has.
    static void SetAssumedOnline(bool _online) { mAssumedOnline = _online; }
    static bool IsAssumedOnline() { return mAssumedOnline; }

    // Forced offline: false; assumed online: true; otherwise whether a network interface other
    // than loopback is up and running.
    bool IsInternetConnected() const;
    // Opens an https, http or mailto address in the desktop's opener, started without a shell.
    // There is no store app on the desktop, so _store opens the same address in the browser.
    // Anything else, or an opener that cannot start, is ignored: the game goes on.
    bool OpenURL(const std::string& _url, bool _store);

private:
    static inline bool mForcedOffline = false;
    static inline bool mAssumedOnline = false;
};
