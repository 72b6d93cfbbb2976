/*
 * Converts Bitmap colours to packed byte rows and back, and turns those rows into a PNG in memory
 * or on disk. Rows stay bottom-first everywhere except in the encoder, which flips a copy. Saving
 * goes through the encoder, so the whole PNG exists before the file is opened.
 */
#include "engine/image/RgbImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

// bytes_ is sized from the clamped members, so width_ and height_ must stay declared before it. A
// negative side counts as 0.
RgbImage::RgbImage(int width, int height)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      bytes_(static_cast<size_t>(width_) * height_ * 3, 0) {}

RgbImage RgbImage::FromBitmap(const Bitmap& bitmap) {
    RgbImage out(bitmap.width(), bitmap.height());
    std::uint8_t* p = out.bytes_.data();
    for (const Color& c : bitmap.Pixels()) {
        *p++ = Color::ToByte(c.r);
        *p++ = Color::ToByte(c.g);
        *p++ = Color::ToByte(c.b);
    }
    return out;
}

bool RgbImage::CopyTo(Bitmap& bitmap) const {
    if (bitmap.width() != width_ || bitmap.height() != height_) return false;
    std::vector<Color> pixels(static_cast<size_t>(width_) * height_);
    const std::uint8_t* p = bytes_.data();
    for (Color& c : pixels) {
        c = Color::FromBytes(p[0], p[1], p[2]);
        p += 3;
    }
    bitmap.SetPixels(std::move(pixels));
    return true;
}

std::vector<std::uint8_t> RgbImage::EncodePng() const {
    // Image files run top row first.
    std::vector<std::uint8_t> topDown(bytes_.size());
    const size_t row = static_cast<size_t>(width_) * 3;
    // In a picture 3 rows high, file row 0 comes from stored row 2.
    for (int y = 0; y < height_; ++y) std::memcpy(topDown.data() + y * row, Pixel(0, height_ - 1 - y), row);
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    // The surface borrows topDown instead of copying it, so topDown has to outlive it.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        topDown.data(), width_, height_, 24, static_cast<int>(row), SDL_PIXELFORMAT_RGB24));
    // Deflate never grows the rows by more than a few bytes per block, so twice their size
    // holds any PNG of them; an encoder that ran out of room fails rather than cut it short.
    std::vector<std::uint8_t> png(2 * (bytes_.size() + static_cast<size_t>(height_)) + 1024);
    SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The final 0 leaves the stream open, because its position is still needed as the PNG's
    // length.
    const bool encoded = surface && out && IMG_SavePNG_RW(surface.get(), out, 0) == 0;
    const Sint64 size = out ? SDL_RWtell(out) : -1;
    if (out) SDL_RWclose(out);
    if (!encoded || size <= 0) {
        Log::Error(std::string("cannot encode a PNG: ") + IMG_GetError());
        return {};
    }
    png.resize(static_cast<size_t>(size));
    return png;
}

bool RgbImage::SavePng(const std::filesystem::path& file) const {
    const std::vector<std::uint8_t> png = EncodePng();
    // The encoder has logged the reason by now, and an older file is left as it was.
    if (png.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushing here brings a full disk to light while it can still be reported; a failed open
    // shows up here too.
    if (!out.flush()) {
        Log::Error("cannot write PNG " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
