#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

class ReadableFile;

// What a PNG or JPEG file says about itself before any of it is decoded: its format and its
// size. Decoders allocate from these numbers, so a picture too large to use is refused here,
// with nothing allocated.
struct ImageHeader {
    enum class Format { Png, Jpeg };

    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // The start of a file: the first bytes of a PNG or, for a JPEG, its segments up to the
    // frame header that gives the size. nullopt with the reason for anything else, a size of
    // 0, or a JPEG whose size is not within `bytes`.
    static std::optional<ImageHeader> Read(std::span<const std::uint8_t> bytes, std::string& reason);

    // How much of a file Read may need: a JPEG's size may follow large metadata segments.
    static constexpr std::size_t kLongestLook = 1 << 20;

    // The header of an open file, which is read from its start again afterwards; nullopt with
    // the reason also when the picture is wider or taller than `maxSide`.
    static std::optional<ImageHeader> ReadFile(const ReadableFile& file, int maxSide, std::string& reason);
};

}  // namespace engine
