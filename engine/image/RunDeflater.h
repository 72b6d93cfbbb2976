#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

// Raw deflate for rows of flat interface art, a band of rows at a time: each byte is either a
// literal or part of a repeat of the pixel to its left or of the row above, the two repeats
// such art is made of, written with the format's fixed codes. No general match search and no
// tables to build, so a screen compresses in a small part of the time a general encoder
// spends, at a size near its fastest level. A band ends on a byte boundary (an empty stored
// block), so the next band's output simply follows it, or ends the stream when it is the last.
class RunDeflater {
public:
    // rowBytes counts each row's leading filter byte; pixelBytes is the size of one pixel.
    RunDeflater(size_t rowBytes, int pixelBytes, int rows, bool last);
    // One row, its filter byte first; above is the row before it in the picture, or null.
    void Row(const std::uint8_t* row, const std::uint8_t* above);
    // Closes the band; its bytes stay valid while this lives.
    void Finish();
    const std::uint8_t* Data() const { return out_.get(); }
    size_t Size() const { return static_cast<size_t>(at_ - out_.get()); }

private:
    void Put(std::uint32_t bits, int count);
    void Literal(std::uint8_t value);
    void Repeat(size_t length, std::uint32_t distanceBits, int distanceCount);
    void AlignToByte();

    size_t rowBytes_;
    int pixelBytes_;
    bool last_;
    // The two distances a repeat can have, coded once.
    std::uint32_t leftBits_ = 0, upBits_ = 0;
    int leftCount_ = 0, upCount_ = 0;
    // Room for the worst case (nine bits a byte), left unset: pages the output never reaches are never touched.
    std::unique_ptr<std::uint8_t[]> out_;
    std::uint8_t* at_ = nullptr;
    std::uint64_t pending_ = 0;  // bits not yet written, the first in the lowest place
    int pendingCount_ = 0;
};

}  // namespace engine
