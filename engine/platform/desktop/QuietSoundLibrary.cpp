#include "engine/platform/QuietSoundLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

// ALSA's error handler and the call that replaces it (a null handler restores its own,
// which prints). SDL loads ALSA itself at run time, so the game reaches it the same way.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler AlsaSetter() {
    static const SetAlsaErrorHandler setter = []() -> SetAlsaErrorHandler {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY);  // kept: SDL shares the same library
        return alsa ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
    }();
    return setter;
}

}  // namespace

QuietSoundLibrary::QuietSoundLibrary() {
    if (const auto set = AlsaSetter()) set(&IgnoreAlsaError);
}

QuietSoundLibrary::~QuietSoundLibrary() {
    if (const auto set = AlsaSetter()) set(nullptr);
}

}  // namespace engine
