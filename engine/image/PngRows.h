#pragma once
#include <memory>
#include <vector>

#include "engine/image/PictureRows.h"

namespace engine {

// A PNG's rows through libpng: any bit depth and colour type, expanded to 8-bit RGB as
// SDL_image expands them (16-bit channels keep their high byte). An interlaced PNG cannot
// be read by rows, so it is decoded whole on the first row asked for and held as RGB.
class PngRows : public PictureRows {
public:
    // Null, with the reason, when the file does not start as a PNG libpng can read.
    static std::unique_ptr<PngRows> Open(std::unique_ptr<ReadableFile> file, std::string& reason);
    ~PngRows() override;
    bool ReadRow(std::uint8_t* rgb) override;

private:
    struct Decoder;
    explicit PngRows(std::unique_ptr<ReadableFile> file);
    bool ReadInterlaced();
    std::unique_ptr<ReadableFile> file_;
    std::unique_ptr<Decoder> decoder_;
    bool interlaced_ = false;
    std::vector<std::uint8_t> whole_;  // an interlaced picture, decoded
    int next_ = 0;                     // the next row of it
};

}  // namespace engine
