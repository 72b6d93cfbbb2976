#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct GifFileType;

namespace engine {

// Writes an animated GIF into memory with giflib: one palette for every frame, frames that
// may cover only the rectangle that changed (each left in place under the next), each shown
// for its own delay, looping forever if asked. Pixels arrive as palette indices, so the
// caller decides how colours map and nothing here dithers or approximates.
class GifWriter {
public:
    struct Rgb {
        std::uint8_t r = 0, g = 0, b = 0;
        bool operator==(const Rgb&) const = default;
    };
    static constexpr int kMaxColors = 256;

    struct Frame {
        // The rectangle on the screen, from its top-left corner.
        int left = 0, top = 0, width = 0, height = 0;
        // width * height palette indices, top row first. giflib masks them in place.
        std::uint8_t* indices = nullptr;
        int delayCentiseconds = 0;
        // Pixels of this index leave what the frames before drew; -1 when every pixel is drawn.
        int transparentIndex = -1;
    };

    // palette: 1 to 256 colours. Failures are logged and make Finish give nothing.
    GifWriter(int width, int height, const std::vector<Rgb>& palette, bool loopForever);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    bool AddFrame(const Frame& frame);
    // Bytes written so far: a caller with a size limit can give up early.
    std::size_t size() const { return bytes_.size(); }
    int frameCount() const { return frames_; }
    // Closes the file; the whole GIF, or nothing when a step failed.
    std::optional<std::vector<std::uint8_t>> Finish();

private:
    struct Closer {
        void operator()(GifFileType* gif) const;
    };
    static int Append(GifFileType* gif, const std::uint8_t* data, int length);
    bool Check(int result, const char* step);
    bool WriteLoopExtension();

    int width_;
    int height_;
    int frames_ = 0;
    bool failed_ = false;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<GifFileType, Closer> gif_;
};

}  // namespace engine
