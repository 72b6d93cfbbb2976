#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ReadableFile.h"
#include "engine/image/ExifOrientation.h"

namespace engine {

// A picture file decoded one row at a time, top row first, as 8-bit red, green and blue: the
// colours the file holds, alpha left out. Only a row (and the decoder's own few rows) is in
// memory at once, however large the picture.
class PictureRows {
public:
    virtual ~PictureRows() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    // The next row into `rgb` (width() x 3 bytes); false, with the reason in error(), when the
    // file turns out damaged.
    virtual bool ReadRow(std::uint8_t* rgb) = 0;
    const std::string& error() const { return error_; }
    // How the rows turn to be seen upright (a phone's JPEG says so); they come as stored.
    ExifOrientation orientation() const { return orientation_; }

protected:
    int width_ = 0;
    int height_ = 0;
    std::string error_;
    ExifOrientation orientation_;
};

}  // namespace engine
