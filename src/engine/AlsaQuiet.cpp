// ALSA's error messages dropped.
#include "engine/AlsaQuiet.h"

#include <dlfcn.h>

namespace engine {

namespace {

// The shape of ALSA's snd_lib_error_handler_t.
void DropMessage(const char* /*_file*/, int /*_line*/, const char* /*_function*/, int /*_err*/,
                 const char* /*_format*/, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void QuietAlsaMessages() {
    // The library stays loaded: SDL opens the same one by the same name, and the handler is its.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&DropMessage);
}

}  // namespace engine
