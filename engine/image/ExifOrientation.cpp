/*
 * Reads a photo's turn out of an EXIF payload and maps stored pixels to their upright places.
 * FromApp1 skips the prefix, lets TiffBlock check the byte order mark, follows the offset at byte
 * 4 to the first directory and scans its entries for the orientation tag. A failed read on the way
 * gives the default, as stored. Upright then uses the tag alone, so it needs no access to the
 * payload.
 */
#include "engine/image/ExifOrientation.h"

#include <cstring>

namespace engine {
namespace {

// A TIFF block in either byte order, every read checked against its end.
class TiffBlock {
public:
    TiffBlock(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Valid() const {
        if (size_ < 8) return false;
        if (std::memcmp(data_, "II*\0", 4) == 0) return true;
        return std::memcmp(data_, "MM\0*", 4) == 0;
    }
    // Reads the first byte unchecked, so Valid must have passed, or the caller must have checked
    // the range as U16 does.
    bool BigEndian() const { return data_[0] == 'M'; }
    bool U16(std::size_t at, unsigned& value) const {
        // Testing `at` first keeps the unsigned subtraction from wrapping round to a huge size.
        if (at > size_ || size_ - at < 2) return false;
        value = BigEndian() ? (data_[at] << 8) | data_[at + 1] : (data_[at + 1] << 8) | data_[at];
        return true;
    }
    bool U32(std::size_t at, std::size_t& value) const {
        unsigned high = 0, low = 0;
        // The half at the lower address is the high one only in big-endian order.
        if (!U16(at, BigEndian() ? high : low) || !U16(at + 2, BigEndian() ? low : high)) return false;
        value = (static_cast<std::size_t>(high) << 16) | low;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

constexpr unsigned kOrientationTag = 0x0112;
constexpr unsigned kShortType = 3;

}  // namespace

ExifOrientation ExifOrientation::FromApp1(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kPrefix = 6;  // "Exif\0\0"
    if (!data || size < kPrefix || std::memcmp(data, "Exif\0\0", kPrefix) != 0) return ExifOrientation();
    const TiffBlock tiff(data + kPrefix, size - kPrefix);
    std::size_t ifd = 0;
    unsigned entries = 0;
    if (!tiff.Valid() || !tiff.U32(4, ifd) || !tiff.U16(ifd, entries)) return ExifOrientation();
    // The first directory describes the main picture; each entry is 12 bytes: tag, type,
    // count, and a value that fits in 4 bytes stored in place.
    for (unsigned i = 0; i < entries; ++i) {
        // Offsets count from the TIFF header, not from the payload; the 2 skips the entry count.
        const std::size_t entry = ifd + 2 + 12 * static_cast<std::size_t>(i);
        unsigned tag = 0, type = 0, value = 0;
        if (!tiff.U16(entry, tag) || !tiff.U16(entry + 2, type)) break;
        if (tag != kOrientationTag) continue;
        // Tag, type and count fill 8 bytes, and a short sits in the first two value bytes in both
        // byte orders.
        if (type != kShortType || !tiff.U16(entry + 8, value)) break;
        return ExifOrientation(static_cast<int>(value));
    }
    return ExifOrientation();
}

std::pair<int, int> ExifOrientation::Upright(int x, int y, int width, int height) const {
    const int right = width - 1 - x, bottom = height - 1 - y;
    switch (tag_) {
        case 2:
            return {right, y};
        case 3:
            return {right, bottom};
        case 4:
            return {x, bottom};
        case 5:
            return {y, x};
        case 6:
            // In a 4 x 3 stored picture the top left pixel (0, 0) goes to (2, 0), the top right of
            // the 3 x 4 upright one.
            return {bottom, x};
        case 7:
            return {bottom, right};
        case 8:
            return {y, right};
        default:
            return {x, y};
    }
}

}  // namespace engine
