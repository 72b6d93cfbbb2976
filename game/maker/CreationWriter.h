#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <system_error>

#include "engine/image/RgbImage.h"

// Writes a new creation's file whole or not at all, and says in the game's words why not.
class CreationWriter {
public:
    // The keys of the reasons in the texts table.
    static constexpr const char* kDiskFull = "save_disk_full";
    static constexpr const char* kCannotWrite = "save_cannot_write";
    static constexpr const char* kCannotEncode = "save_cannot_encode";

    // True once the PNG of `picture` is on the disk under `file`; otherwise `toast` is what
    // the player is told, the log says why, and no file of that name exists.
    static bool Save(const engine::RgbImage& picture, const std::filesystem::path& file, std::string& toast);

    // Where the bytes go: the disk (AtomicFile) unless a test hands in a failing one.
    using Sink = std::function<bool(const std::filesystem::path&, std::span<const std::uint8_t>, std::error_code&)>;
    static void UseSink(Sink sink);  // an empty sink: the disk again

private:
    static std::string FailureText(const std::error_code& error);
    static Sink sink_;
};
