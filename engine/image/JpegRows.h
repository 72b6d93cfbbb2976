#pragma once
#include <memory>

#include "engine/image/PictureRows.h"

namespace engine {

// A JPEG's rows through libjpeg, decoded as SDL_image decodes a whole JPEG (the same colours
// to the byte). A CMYK picture (as Adobe writes it, inverted) is turned into RGB.
class JpegRows : public PictureRows {
public:
    // Null, with the reason, when the file does not start as a JPEG libjpeg can read.
    static std::unique_ptr<JpegRows> Open(std::unique_ptr<ReadableFile> file, std::string& reason);
    ~JpegRows() override;
    bool ReadRow(std::uint8_t* rgb) override;

private:
    struct Decoder;
    explicit JpegRows(std::unique_ptr<ReadableFile> file);
    std::unique_ptr<ReadableFile> file_;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace engine
