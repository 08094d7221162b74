// The device bridge of the desktop.
#include "platform/NativeUtil.h"

#include "engine/Platform.h"

bool NativeUtil::IsInternetConnected() const {
    if (mForcedOffline) return false;
    if (mAssumedOnline) return true;
    return engine::Platform::IsInternetReachable();
}

bool NativeUtil::OpenURL(const std::string& _url, bool /*_store*/) {
    return engine::Platform::OpenUrl(_url);
}
