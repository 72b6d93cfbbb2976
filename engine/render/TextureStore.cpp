#include "engine/render/TextureStore.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int kSuperSamples = 4;  // smooth edges for generated shapes
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;  // generated shapes, written as whole pixels
// Icons and small pictures are kept resized; large images cost too much to resize each time
// an animation changes their size.
constexpr int kMaxResized = 512;
constexpr long kResizedFrames = 120;  // unused this long, a resized copy goes

float DiscCoverage(float x, float y, float size) {
    const float r = size / 2, dx = x - r, dy = y - r;
    return dx * dx + dy * dy <= r * r ? 1.f : 0.f;
}

// Quarter disc centred on the bottom-right corner of the texture: the top-left corner piece.
float CornerCoverage(float x, float y, float size) {
    const float dx = size - x, dy = size - y;
    return dx * dx + dy * dy <= size * size ? 1.f : 0.f;
}

}  // namespace

SDL_Texture* TextureStore::Upload(const Bitmap& bitmap, bool grey, SDL_Texture* reuse, bool& opaque) {
    std::vector<std::uint8_t> bytes = bitmap.ToRgbaTopDown();
    opaque = true;
    for (size_t i = 3; i < bytes.size() && opaque; i += 4) opaque = bytes[i] == 255;
    if (grey) {
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
            const float g = 0.299f * bytes[i] + 0.587f * bytes[i + 1] + 0.114f * bytes[i + 2];
            bytes[i] = bytes[i + 1] = bytes[i + 2] = static_cast<std::uint8_t>(std::min(255.f, std::round(g)));
        }
    }
    // Bytes in the order B, G, R, A: on our little-endian machines the offscreen frame's own
    // format, so a software copy moves pixels without converting each one.
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) std::swap(bytes[i], bytes[i + 2]);
    SDL_Texture* t = reuse;
    if (!t) {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, bitmap.width(), bitmap.height());
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(t, bitmap.pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_UpdateTexture(t, nullptr, bytes.data(), bitmap.width() * 4);
    return t;
}

// The entry's texture, uploaded again when its bitmap is new or has changed since.
TextureStore::Uploaded TextureStore::Current(Entry& e, const std::shared_ptr<Bitmap>& bitmap, bool grey, const Bitmap* resizedFrom) {
    e.lastUse = frame_;
    const bool sameBitmap = !e.bitmap.expired() && e.bitmap.lock() == bitmap;
    if (sameBitmap && e.texture && e.version == bitmap->version()) return {e.texture.get(), e.opaque};
    SDL_Texture* reuse = sameBitmap ? e.texture.release() : nullptr;
    if (!sameBitmap) e.texture.reset();
    e.texture.reset(Upload(resizedFrom ? *resizedFrom : *bitmap, grey, reuse, e.opaque));
    e.bitmap = bitmap;
    e.version = bitmap->version();
    return {e.texture.get(), e.opaque};
}

TextureStore::Uploaded TextureStore::ForBitmap(const std::shared_ptr<Bitmap>& bitmap, bool grey) {
    if (!bitmap || bitmap->width() == 0 || bitmap->height() == 0) return {};
    return Current(bitmaps_[{bitmap.get(), grey}], bitmap, grey, nullptr);
}

TextureStore::Uploaded TextureStore::ForBitmapAt(const std::shared_ptr<Bitmap>& bitmap, bool grey, int w, int h) {
    if (!bitmap || w <= 0 || h <= 0 || bitmap->width() > kMaxResized || bitmap->height() > kMaxResized ||
        w > 2 * kMaxResized || h > 2 * kMaxResized)
        return ForBitmap(bitmap, grey);
    const bool sharp = bitmap->pointFilter;
    const bool same = w == bitmap->width() && h == bitmap->height();
    const bool smaller = w < bitmap->width() && h < bitmap->height();
    if (same || (!sharp && !smaller)) return ForBitmap(bitmap, grey);
    Entry& e = resized_[{bitmap.get(), grey, w, h}];
    if (!e.bitmap.expired() && e.bitmap.lock() == bitmap && e.texture && e.version == bitmap->version()) {
        e.lastUse = frame_;
        return {e.texture.get(), e.opaque};
    }
    const Bitmap resized = sharp ? bitmap->ResizeNearest(w, h) : bitmap->ShrinkArea(w, h);
    return Current(e, bitmap, grey, &resized);
}

void TextureStore::DropUnused() {
    ++frame_;
    std::erase_if(bitmaps_, [](const auto& kv) { return kv.second.bitmap.expired(); });
    std::erase_if(resized_, [this](const auto& kv) { return kv.second.bitmap.expired() || frame_ - kv.second.lastUse > kResizedFrames; });
}

const std::vector<std::uint8_t>& TextureStore::AlphaOf(const std::string& shape, int size, Coverage coverage) {
    auto [it, added] = shapes_.try_emplace(shape);
    if (!added) return it->second;
    std::vector<std::uint8_t>& alpha = it->second;
    alpha.resize(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0;
            for (int sy = 0; sy < kSuperSamples; ++sy)
                for (int sx = 0; sx < kSuperSamples; ++sx)
                    sum += coverage(x + (sx + 0.5f) / kSuperSamples, y + (sy + 0.5f) / kSuperSamples, static_cast<float>(size));
            alpha[static_cast<size_t>(y) * size + x] = static_cast<std::uint8_t>(std::round(255 * sum / (kSuperSamples * kSuperSamples)));
        }
    return alpha;
}

SDL_Texture* TextureStore::Generated(const std::string& shape, int size, Coverage coverage, Color colour) {
    const std::uint32_t rgb = static_cast<std::uint32_t>(Color::ToByte(colour.r)) << 16 |
                              static_cast<std::uint32_t>(Color::ToByte(colour.g)) << 8 | Color::ToByte(colour.b);
    const auto key = std::make_pair(shape, rgb);
    if (auto it = generated_.find(key); it != generated_.end()) return it->second.get();
    const std::vector<std::uint8_t>& alpha = AlphaOf(shape, size, coverage);
    std::vector<std::uint32_t> pixels(alpha.size());
    for (size_t i = 0; i < alpha.size(); ++i) pixels[i] = static_cast<std::uint32_t>(alpha[i]) << 24 | rgb;  // ARGB
    TexturePtr t(SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, size, size));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_UpdateTexture(t.get(), nullptr, pixels.data(), size * 4);
    return generated_.emplace(key, std::move(t)).first->second.get();
}

SDL_Texture* TextureStore::Circle(Color colour) { return Generated("circle", 256, DiscCoverage, colour); }

SDL_Texture* TextureStore::Corner(int radius, Color colour) {
    radius = std::clamp(radius, 1, 256);
    return Generated("corner" + std::to_string(radius), radius, CornerCoverage, colour);
}

}  // namespace engine
