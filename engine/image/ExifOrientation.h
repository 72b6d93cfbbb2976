#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

// How a photo's stored pixels turn to be seen upright. A phone stores its sensor's rows as
// they come and writes the turn into the photo's EXIF block (its orientation tag, 1 to 8),
// which every album honours: a photo shown upright in the album may be stored sideways.
class ExifOrientation {
public:
    // The tag's values, as EXIF numbers them: 1 as stored; 2 mirrored left to right; 3 half a
    // turn; 4 mirrored top to bottom; 5 transposed; 6 a quarter turn clockwise; 7 transposed
    // the other way; 8 a quarter turn anticlockwise.
    explicit ExifOrientation(int tag = 1) : tag_(tag >= 1 && tag <= 8 ? tag : 1) {}
    // The orientation an APP1 segment's payload ("Exif\0\0" and a TIFF block) names; as stored
    // when it names none, names one out of range, or is cut short or damaged.
    static ExifOrientation FromApp1(const std::uint8_t* data, std::size_t size);

    int tag() const { return tag_; }
    // The upright picture is the stored one's height wide.
    bool Transposes() const { return tag_ >= 5; }
    // Where the stored pixel in column x, row y (from the top) of a width x height picture
    // shows in the upright picture: its column and row from the top.
    std::pair<int, int> Upright(int x, int y, int width, int height) const;

private:
    int tag_;
};

}  // namespace engine
