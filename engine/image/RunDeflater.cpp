/*
 * Packs rows of bytes into a deflate bit stream that can be joined to its neighbours. The
 * constructor opens one block, Row covers each row greedily with literals and repeats, and Finish
 * closes the block, so the calls must come in that order. Finished codes pass through Put, which
 * gathers bits in pending_ and moves them to the output 32 at a time.
 */
#include "engine/image/RunDeflater.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace engine {
namespace {

constexpr size_t kShortestRepeat = 3, kLongestRepeat = 258;
constexpr size_t kFarthestRepeat = 32768;

// The format's bit order puts a Huffman code's first bit lowest: codes are written reversed.
std::uint32_t Reversed(std::uint32_t code, int count) {
    std::uint32_t r = 0;
    for (int i = 0; i < count; ++i, code >>= 1) r = (r << 1) | (code & 1);
    return r;
}

struct Code {
    std::uint32_t bits = 0;  // the reversed Huffman code with its extra bits above it
    int count = 0;
};

// The fixed literal/length code of symbol 0-287.
Code FixedSymbol(int symbol) {
    // Each range starts from its own first code: symbol 65 gives 0x30 + 65 = 0x71 in 8 bits, while
    // symbol 200 gives 0x190 + 56 = 0x1C8 in 9.
    if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
    return {Reversed(0xC0 + symbol - 280, 8), 8};
}

// A code for each repeat length, 3-258: its length symbol and extra bits.
std::array<Code, kLongestRepeat + 1> MakeLengthCodes() {
    static constexpr int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<Code, kLongestRepeat + 1> codes{};
    for (int i = 0; i < 29; ++i) {
        // Length 258 has a symbol of its own, so the symbol based at 227 stops at 257.
        const int next = i + 1 < 29 ? kBase[i + 1] : kBase[i] + 1;
        for (int length = kBase[i]; length < next && length <= static_cast<int>(kLongestRepeat); ++length) {
            const Code symbol = FixedSymbol(257 + i);
            // Only the Huffman code is reversed; extra bits go above it as they are. Length 14
            // falls under base 13, symbol 266: its 7 bits are followed by one extra bit holding 14
            // - 13 = 1, 8 bits in all.
            codes[static_cast<size_t>(length)] = {
                symbol.bits | static_cast<std::uint32_t>(length - kBase[i]) << symbol.count, symbol.count + kExtra[i]};
        }
    }
    return codes;
}

// A distance's code (five bits) with its extra bits above it.
Code DistanceCode(size_t distance) {
    static constexpr int kBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    // The search ends at base 1 at the latest, so distance must be at least 1. A distance of 5761
    // stops at i = 24, base 4097, and carries 1664 in 11 extra bits, 16 bits in all.
    int i = 29;
    while (kBase[i] > static_cast<int>(distance)) --i;
    const int extra = i < 4 ? 0 : i / 2 - 1;
    return {Reversed(static_cast<std::uint32_t>(i), 5) | static_cast<std::uint32_t>(distance - kBase[i]) << 5,
            5 + extra};
}

const std::array<Code, kLongestRepeat + 1>& LengthCodes() {
    // A static local is built by one thread while others wait, which matters because bands are
    // compressed in parallel.
    static const auto codes = MakeLengthCodes();
    return codes;
}

const std::array<Code, 256>& LiteralCodes() {
    static const auto codes = [] {
        std::array<Code, 256> c{};
        for (int v = 0; v < 256; ++v) c[static_cast<size_t>(v)] = FixedSymbol(v);
        return c;
    }();
    return codes;
}

// How many bytes from the start a and b share, up to most; eight at a time where it can.
size_t Shared(const std::uint8_t* a, const std::uint8_t* b, size_t most) {
    size_t k = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; k + 8 <= most; k += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a + k, 8);
            std::memcpy(&y, b + k, 8);
            // In little-endian order the lowest differing bit lies in the first differing byte: 16
            // zero bits below it mean 2 more bytes are shared.
            if (x != y) return k + static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (k < most && a[k] == b[k]) ++k;
    return k;
}

}  // namespace

// at_ advances without a bounds check, so Row may be called at most rows times. Repeats stay
// within nine bits a byte too: the dearest, 3 bytes long, takes 7 + 18 = 25 bits against 27.
RunDeflater::RunDeflater(size_t rowBytes, int pixelBytes, int rows, bool last)
    : rowBytes_(rowBytes),
      pixelBytes_(pixelBytes),
      last_(last),
      out_(new std::uint8_t[rowBytes * static_cast<size_t>(rows) * 9 / 8 + 64]),
      at_(out_.get()) {
    const Code left = DistanceCode(static_cast<size_t>(pixelBytes)), up = DistanceCode(rowBytes);
    leftBits_ = left.bits;
    leftCount_ = left.count;
    upBits_ = up.bits;
    upCount_ = up.count;
    Put(last ? 1u : 0u, 1);
    Put(1, 2);  // fixed codes
}

// A repeat from above is written as a distance of rowBytes_, so above must hold exactly the bytes
// the decoder produced one row earlier, even when they came from the previous band.
void RunDeflater::Row(const std::uint8_t* row, const std::uint8_t* above) {
    if (rowBytes_ > kFarthestRepeat) above = nullptr;  // beyond the format's reach
    const size_t px = static_cast<size_t>(pixelBytes_);
    for (size_t i = 0; i < rowBytes_;) {
        const size_t most = std::min(kLongestRepeat, rowBytes_ - i);
        const size_t up = above ? Shared(row + i, above + i, most) : 0;
        // The test keeps the filter byte out of the source. The source may overlap the bytes being
        // covered, as deflate allows: ten equal RGB pixels of 0xFF with no row above become the
        // filter byte, three literals and one repeat of 27.
        const size_t left = i > px ? Shared(row + i, row + i - px, most) : 0;
        if (std::max(up, left) < kShortestRepeat) {
            Literal(row[i++]);
        } else if (up >= left) {
            Repeat(up, upBits_, upCount_);
            i += up;
        } else {
            Repeat(left, leftBits_, leftCount_);
            i += left;
        }
    }
}

void RunDeflater::Finish() {
    Put(FixedSymbol(256).bits, 7);  // the end of the block
    if (!last_) {
        Put(0, 3);  // an empty stored block, which starts on the next byte
        AlignToByte();
        // These bytes bypass Put, which keeps their order only because aligning has just emptied
        // pending_.
        for (std::uint8_t b : {0x00, 0x00, 0xFF, 0xFF}) *at_++ = b;  // its length, and that length's complement
    } else {
        AlignToByte();
    }
}

// bits must have nothing set at or above count, or it would spill into the next code. Fewer than
// 32 bits are waiting on entry, so a code of up to 32 fits.
void RunDeflater::Put(std::uint32_t bits, int count) {
    pending_ |= static_cast<std::uint64_t>(bits) << pendingCount_;
    pendingCount_ += count;
    if (pendingCount_ >= 32) {
        for (int i = 0; i < 4; ++i) *at_++ = static_cast<std::uint8_t>(pending_ >> (8 * i));
        pending_ >>= 32;
        pendingCount_ -= 32;
    }
}

void RunDeflater::Literal(std::uint8_t value) {
    const Code& code = LiteralCodes()[value];
    Put(code.bits, code.count);
}

void RunDeflater::Repeat(size_t length, std::uint32_t distanceBits, int distanceCount) {
    const Code& code = LengthCodes()[length];
    Put(code.bits, code.count);
    Put(distanceBits, distanceCount);
}

void RunDeflater::AlignToByte() {
    // The last byte is filled up with zero bits: 11 waiting bits become two bytes, the top 5 bits
    // of the second being zero.
    while (pendingCount_ > 0) {
        *at_++ = static_cast<std::uint8_t>(pending_);
        pending_ >>= 8;
        pendingCount_ = std::max(0, pendingCount_ - 8);
    }
    pending_ = 0;
}

}  // namespace engine
