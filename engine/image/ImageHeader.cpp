/*
 * Finds a picture's format and size by parsing its first bytes directly, without a decoding
 * library. ReadFile loads the start of the file, Read picks the PNG or JPEG parser by the leading
 * bytes, and the parser checks lengths before it reads fields. A refusal fills in reason and
 * returns nullopt; on success reason is left as it was.
 */
#include "engine/image/ImageHeader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/core/ReadableFile.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The caller checks that the bytes exist, and count is at most 4 to fit the result. Bytes 0x01
// 0x2C give 1, then 1 * 256 + 44 = 300.
std::uint32_t BigEndian(std::span<const std::uint8_t> b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | b[at + i];
    return v;
}

// The PNG signature, then the IHDR chunk: length 13, "IHDR", width, height (big-endian).
std::optional<ImageHeader> ReadPng(std::span<const std::uint8_t> b, std::string& reason) {
    // Signature, chunk length, chunk type, then the two sizes: 24 bytes. The length is therefore
    // at 8, the type at 12, the width at 16 and the height at 20.
    constexpr std::size_t kIhdrEnd = 8 + 4 + 4 + 8;
    if (b.size() < kIhdrEnd) {
        reason = "PNG cut short before its size";
        return std::nullopt;
    }
    if (BigEndian(b, 8, 4) != 13 || !std::equal(b.begin() + 12, b.begin() + 16, "IHDR")) {
        reason = "PNG without its IHDR header first";
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian(b, 16, 4), height = BigEndian(b, 20, 4);
    // The fields are unsigned 32-bit; anything above this limit would not survive the casts to int
    // below.
    constexpr auto kMax = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    if (width == 0 || height == 0 || width > kMax || height > kMax) {
        reason = "PNG with the size " + std::to_string(width) + " x " + std::to_string(height);
        return std::nullopt;
    }
    return ImageHeader{ImageHeader::Format::Png, static_cast<int>(width), static_cast<int>(height)};
}

// Frame headers: baseline, extended, progressive and lossless, Huffman or arithmetic coded.
bool IsFrameHeader(std::uint8_t marker) {
    // The three values left out lie in the same range but mark other segments, which hold no size.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(std::uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// SOI, then segments (0xFF, marker, big-endian length that counts itself) up to the first
// frame header: precision, height, width. The image data starts at SOS, so a frame header
// must come before it.
std::optional<ImageHeader> ReadJpeg(std::span<const std::uint8_t> b, std::string& reason) {
    auto refuse = [&](std::string why) -> std::optional<ImageHeader> {
        reason = "JPEG " + std::move(why);
        return std::nullopt;
    };
    const std::string cutShort = "without a frame header in its first " + std::to_string(b.size()) + " bytes";
    // Read has matched the two bytes of the start marker, so the walk begins at the first segment.
    std::size_t at = 2;
    while (true) {
        if (at >= b.size()) return refuse(cutShort);
        if (b[at] != 0xFF) return refuse("segment without its marker at byte " + std::to_string(at));
        while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes may precede a marker
        if (at >= b.size()) return refuse(cutShort);
        const std::uint8_t marker = b[at++];
        if (StandsAlone(marker)) continue;
        // Past any of these no frame header can be expected, so the walk ends instead of reading
        // picture data as segments.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00)
            return refuse("without a frame header before its image data");
        if (at + 2 > b.size()) return refuse(cutShort);
        const std::uint32_t length = BigEndian(b, at, 2);
        if (length < 2) return refuse("segment with the length " + std::to_string(length));
        if (!IsFrameHeader(marker)) {
            // at is on the length field, which counts its own two bytes, so adding it lands on the
            // next marker: at 4 with length 16 goes to 20. A jump beyond the buffer is caught at
            // the top of the loop, and the minimum of 2 keeps the walk moving forward.
            at += length;
            continue;
        }
        // Seven bytes are read from at: length 2, precision 1, height 2, width 2. The component
        // count after them makes 8 the shortest valid length.
        if (length < 8 || at + 7 > b.size()) return refuse("frame header cut short");
        const auto height = static_cast<int>(BigEndian(b, at + 3, 2)),
                   width = static_cast<int>(BigEndian(b, at + 5, 2));
        if (width == 0 || height == 0)
            return refuse("with the size " + std::to_string(width) + " x " + std::to_string(height));
        return ImageHeader{ImageHeader::Format::Jpeg, width, height};
    }
}

}  // namespace

std::optional<ImageHeader> ImageHeader::Read(std::span<const std::uint8_t> bytes, std::string& reason) {
    if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return ReadPng(bytes, reason);
    // The third byte opens the first segment's marker, where ReadJpeg starts.
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpeg(bytes, reason);
    reason = "not a PNG or JPEG picture";
    return std::nullopt;
}

std::optional<ImageHeader> ImageHeader::ReadFile(const ReadableFile& file, int maxSide, std::string& reason) {
    std::vector<std::uint8_t> start(static_cast<size_t>(std::min<long long>(file.size(), kLongestLook)));
    // Shrinks the buffer to what was really read, so the parsers' bounds checks count only bytes
    // from the file.
    start.resize(std::fread(start.data(), 1, start.size(), file.stream()));
    // A short read alone is no error, so ferror decides. The rewind lets a decoder take over the
    // same stream from its first byte.
    if (std::ferror(file.stream()) || std::fseek(file.stream(), 0, SEEK_SET) != 0) {
        reason = "cannot read the file";
        return std::nullopt;
    }
    auto header = Read(start, reason);
    // The limit is inclusive: with maxSide 4096, a side of 4096 passes and 4097 is refused.
    if (header && (header->width > maxSide || header->height > maxSide)) {
        reason = std::to_string(header->width) + " x " + std::to_string(header->height) + " is larger than the " +
                 std::to_string(maxSide) + " x " + std::to_string(maxSide) + " allowed here";
        return std::nullopt;
    }
    return header;
}

}  // namespace engine
