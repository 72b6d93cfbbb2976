#pragma once
#include <filesystem>
#include <memory>
#include <optional>

namespace qoplay {

// An open shared library. The handle is given back when the owner goes; the code stays mapped.
class NativeLibrary {
public:
    // nullopt when the file cannot be loaded; the loader's reason is logged.
    static std::optional<NativeLibrary> Open(const std::filesystem::path& file);

    void* Symbol(const char* name) const;  // nullptr when the library has no such symbol

private:
    struct Closer {
        void operator()(void* handle) const;
    };
    explicit NativeLibrary(std::unique_ptr<void, Closer> handle) : handle_(std::move(handle)) {}

    std::unique_ptr<void, Closer> handle_;
};

}  // namespace qoplay
