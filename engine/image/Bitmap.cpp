#include "engine/image/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface ToSurface(const Bitmap& bitmap, std::vector<std::uint8_t>& bytes) {
    bytes = bitmap.ToRgbaTopDown();
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), bitmap.width(), bitmap.height(), 32,
                                                      bitmap.width() * 4, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height),
      pixels_(static_cast<size_t>(width_) * height_, Color::Clear()) {}

void Bitmap::SetPixel(int x, int y, Color c) {
    pixels_[Index(x, y)] = c;
    ++version_;
}

void Bitmap::SetPixels(std::vector<Color> pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("Bitmap::SetPixels: wrong pixel count");
        return;
    }
    pixels_ = std::move(pixels);
    ++version_;
}

Bitmap Bitmap::ResizeNearest(int width, int height) const {
    Bitmap out(width, height);
    out.pointFilter = pointFilter;
    if (width_ == 0 || height_ == 0) return out;
    for (int y = 0; y < out.height_; ++y) {
        const int sy = NearestSource(y, out.height_, height_);
        for (int x = 0; x < out.width_; ++x) {
            const int sx = NearestSource(x, out.width_, width_);
            out.pixels_[out.Index(x, y)] = pixels_[Index(sx, sy)];
        }
    }
    return out;
}

std::vector<std::uint8_t> Bitmap::ToRgbaTopDown() const {
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    size_t o = 0;
    for (int row = height_ - 1; row >= 0; --row) {
        for (int x = 0; x < width_; ++x) {
            const Color& c = pixels_[Index(x, row)];
            bytes[o++] = Color::ToByte(c.r);
            bytes[o++] = Color::ToByte(c.g);
            bytes[o++] = Color::ToByte(c.b);
            bytes[o++] = Color::ToByte(c.a);
        }
    }
    return bytes;
}

Bitmap Bitmap::FromRgbaTopDown(int width, int height, const std::uint8_t* rgba, int pitch) {
    Bitmap out(width, height);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* p = rgba + static_cast<size_t>(row) * pitch;
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x, p += 4) out.pixels_[out.Index(x, y)] = Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    return out;
}

std::shared_ptr<Bitmap> Bitmap::LoadFile(const std::filesystem::path& file) {
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        Log::Error("cannot load image " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Error("cannot convert image " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_LockSurface(rgba.get());
    auto bitmap = std::make_shared<Bitmap>(
        FromRgbaTopDown(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch));
    SDL_UnlockSurface(rgba.get());
    return bitmap;
}

bool Bitmap::SavePng(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> bytes;
    Surface surface = ToSurface(*this, bytes);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        Log::Error("cannot write PNG " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool Bitmap::SaveJpg(const std::filesystem::path& file, int quality) const {
    std::vector<std::uint8_t> bytes;
    Surface surface = ToSurface(*this, bytes);
    if (!surface || IMG_SaveJPG(surface.get(), file.c_str(), quality) != 0) {
        Log::Error("cannot write JPEG " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
