#include "game/services/NativeLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace qoplay {

void NativeLibrary::Closer::operator()(void* handle) const { dlclose(handle); }

std::optional<NativeLibrary> NativeLibrary::Open(const std::filesystem::path& file) {
    // Never unmapped: an SDK's own threads may still be running its code when we let go.
    std::unique_ptr<void, Closer> handle(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!handle) {
        const char* reason = dlerror();
        engine::Log::Info("cannot load " + file.string() + ": " + (reason ? reason : "unknown reason"));
        return std::nullopt;
    }
    return NativeLibrary(std::move(handle));
}

void* NativeLibrary::Symbol(const char* name) const { return dlsym(handle_.get(), name); }

}  // namespace qoplay
