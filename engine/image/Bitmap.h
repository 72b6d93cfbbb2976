#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/image/Color.h"

struct SDL_Surface;
struct SDL_RWops;

namespace engine {

// How large a picture file may be. Checked on the file's header, before anything is decoded.
struct ImageLimits {
    static constexpr int kLargestSide = 8192;  // more than any screen, photo or picture of the game needs
    int maxSide = kLargestSide;                // a file wider or taller than this is refused
    int fitSide = 0;  // above 0: a larger picture is scaled down (nearest) to fit a square this size

    // The size a width x height picture is scaled to.
    std::pair<int, int> Fit(int width, int height) const {
        const float fit = fitSide > 0 ? static_cast<float>(fitSide) / std::max(width, height) : 1.f;
        if (fit >= 1) return {width, height};
        return {std::max(1, static_cast<int>(width * fit)), std::max(1, static_cast<int>(height * fit))};
    }
};

// A picture in memory: rows bottom-first, columns from the left, index x + y * width.
// A picture made from bytes (a decoded file, a captured frame) keeps them as they are and
// makes its colours only when someone reads or writes one: most pictures are only drawn, and
// a texture is made from the bytes directly.
class Bitmap {
public:
    Bitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    Color GetPixel(int x, int y) const { return Colours()[Index(x, y)]; }
    void SetPixel(int x, int y, Color c);
    std::vector<Color> GetPixels() const { return Colours(); }
    const std::vector<Color>& Pixels() const { return Colours(); }
    void SetPixels(std::vector<Color> pixels);  // must hold width * height colours

    bool pointFilter = false;  // sampled without smoothing when drawn scaled

    // New on every change, and never the same for two bitmaps with different pixels (even
    // one made at a freed one's address), so a renderer knows when its upload is stale.
    std::uint64_t version() const { return version_; }

    Bitmap ResizeNearest(int width, int height) const;
    // The source row or column that target row or column `t` shows in ResizeNearest.
    static int NearestSource(int t, int targetSize, int sourceSize) {
        return static_cast<int>(static_cast<long long>(t) * sourceSize / targetSize);
    }
    // Smaller, each pixel the average of the area it covers (weighted by alpha, so edges
    // against transparency keep their colour): a smooth downscale. Not for enlarging.
    Bitmap ShrinkArea(int width, int height) const;
    // The bytes of ShrinkArea(width, height) in top-row-first order, made without a bitmap between.
    std::vector<std::uint8_t> ShrinkAreaRgba(int width, int height) const;

    // A PNG or JPEG file; nullptr (logged) when it is neither, is damaged or is over the limits.
    static std::shared_ptr<Bitmap> LoadFile(const std::filesystem::path& file, ImageLimits limits = {});
    bool SavePng(const std::filesystem::path& file) const;
    bool SaveJpg(const std::filesystem::path& file, int quality = 90) const;

    // RGBA bytes in top-row-first order, as image files and textures want them.
    std::vector<std::uint8_t> ToRgbaTopDown() const;
    // The bytes of ResizeNearest(width, height), made without colours in between.
    std::vector<std::uint8_t> ToRgbaTopDown(int width, int height) const;
    // Those bytes without a copy while the picture still holds the ones it was made from
    // (no colour has been written since), else null.
    const std::uint8_t* RgbaTopDown() const {
        Restore();
        return rgba_.empty() ? nullptr : rgba_.data();
    }

    // A picture decoded from a file that no colour has been read or written of can hand its
    // bytes (top row first) over to what holds it instead (a texture of a large picture):
    // the first read afterwards decodes the file again. Empty, keeping them, for any other.
    std::vector<std::uint8_t> ReleaseBytes();
    bool CanRelease() const { return !source_.empty(); }
    static Bitmap FromRgbaTopDown(int width, int height, const std::uint8_t* rgba, int pitch);
    // The same picture scaled (nearest) to outWidth x outHeight.
    static Bitmap FromRgbaTopDown(int width, int height, const std::uint8_t* rgba, int pitch, int outWidth,
                                  int outHeight);

private:
    bool Save(const std::filesystem::path& file, const char* format,
              const std::function<int(SDL_Surface*, SDL_RWops*)>& encode) const;
    size_t Index(int x, int y) const { return static_cast<size_t>(x) + static_cast<size_t>(y) * width_; }
    // The byte offset of pixel (x, y) in rgba_, whose rows run top-first.
    size_t ByteIndex(int x, int y) const {
        return 4 * (static_cast<size_t>(x) + static_cast<size_t>(height_ - 1 - y) * width_);
    }
    const std::vector<Color>& Colours() const {
        if (!coloured_) MakeColours();
        return pixels_;
    }
    void MakeColours() const;
    void DropBytes();      // a colour was written: the bytes no longer show the picture
    void Restore() const;  // the bytes again, after ReleaseBytes
    template <class Sink>  // put(x, y, colour) for each pixel of the smaller picture
    void Shrink(int width, int height, const Sink& put) const;
    template <class RowSource, class Sink>
    void ShrinkFrom(const RowSource& premultipliedRow, int width, int height, const Sink& put) const;
    struct FromBytes {};
    Bitmap(FromBytes, int width, int height, std::vector<std::uint8_t> rgba);

    int width_;
    int height_;
    // Colours are made from rgba_ on first use; rgba_ holds the picture until a colour is
    // written. Either one, or both, hold it; both when a picture made from bytes is read.
    mutable std::vector<Color> pixels_;
    mutable bool coloured_ = true;
    mutable std::vector<std::uint8_t> rgba_;
    static std::uint64_t NewVersion();
    std::uint64_t version_ = NewVersion();
    // The file the bytes were decoded from, as long as they are still the file's picture.
    std::filesystem::path source_;
    ImageLimits sourceLimits_;
    mutable bool released_ = false;
};

}  // namespace engine
