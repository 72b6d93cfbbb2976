#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace engine {

// Writes a new file so that its name never stands for a part of it: the bytes go to a
// temporary name beside it, are flushed to the disk and checked, and only then take the
// final name. A full disk, a kill or a power cut leaves either the whole file or no file of
// that name.
class AtomicFile {
public:
    // "<final name>.part": what a write that never finished leaves behind.
    static constexpr const char* kTemporarySuffix = ".part";

    // False with the reason when any step fails; the temporary file is then removed and
    // nothing has the final name. An existing file of that name is never replaced.
    static bool Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::error_code& error);

    static std::filesystem::path TemporaryFor(const std::filesystem::path& file);
};

}  // namespace engine
