#include "engine/render/TextureStore.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int kSuperSamples = 4;  // smooth edges for generated shapes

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

TextureStore::Uploaded TextureStore::ForBitmap(const std::shared_ptr<Bitmap>& bitmap, bool grey) {
    if (!bitmap || bitmap->width() == 0 || bitmap->height() == 0) return {};
    auto& e = bitmaps_[{bitmap.get(), grey}];
    const bool sameBitmap = !e.bitmap.expired() && e.bitmap.lock() == bitmap;
    if (sameBitmap && e.texture && e.version == bitmap->version()) return {e.texture.get(), e.opaque};
    Forget(e.texture);  // its sized copies show the old pixels
    SDL_Texture* reuse = sameBitmap ? e.texture.release() : nullptr;
    if (!sameBitmap) e.texture.reset();
    e.texture.reset(Upload(*bitmap, grey, reuse, e.opaque));
    e.bitmap = bitmap;
    e.version = bitmap->version();
    return {e.texture.get(), e.opaque};
}

SDL_Texture* TextureStore::Sized(SDL_Texture* source, int w, int h) {
    if (!source || w <= 0 || h <= 0) return source;
    auto& copies = sized_[source];
    ++draws_;
    for (SizedCopy& c : copies)
        if (c.w == w && c.h == h) {
            c.used = draws_;
            return c.texture.get();
        }
    TexturePtr copy = ScaledCopy(source, w, h);
    if (!copy) return source;
    if (copies.size() >= kSizedCopies) copies.erase(std::ranges::min_element(copies, {}, &SizedCopy::used));
    copies.push_back({w, h, draws_, std::move(copy)});
    return copies.back().texture.get();
}

TexturePtr TextureStore::ScaledCopy(SDL_Texture* source, int w, int h) {
    // In the offscreen frame's own format, like the bitmaps' textures.
    TexturePtr copy(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!copy) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    // The pixels as they are, alpha included: tint and blending come when the copy is drawn.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const bool drawn = SDL_SetRenderTarget(renderer_, copy.get()) == 0 && SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(source, mode);
    if (!drawn) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

void TextureStore::DropUnused() {
    std::erase_if(bitmaps_, [this](const auto& kv) {
        if (!kv.second.bitmap.expired()) return false;
        Forget(kv.second.texture);
        return true;
    });
}

SDL_Texture* TextureStore::Generated(const std::string& key, int size, float (*coverage)(float, float, float)) {
    if (auto it = generated_.find(key); it != generated_.end()) return it->second.get();
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0;
            for (int sy = 0; sy < kSuperSamples; ++sy)
                for (int sx = 0; sx < kSuperSamples; ++sx)
                    sum += coverage(x + (sx + 0.5f) / kSuperSamples, y + (sy + 0.5f) / kSuperSamples, static_cast<float>(size));
            bytes[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::round(255 * sum / (kSuperSamples * kSuperSamples)));
        }
    TexturePtr t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_UpdateTexture(t.get(), nullptr, bytes.data(), size * 4);
    return generated_.emplace(key, std::move(t)).first->second.get();
}

SDL_Texture* TextureStore::Circle() { return Generated("circle", 256, DiscCoverage); }

SDL_Texture* TextureStore::Corner(int radius) {
    radius = std::clamp(radius, 1, 256);
    return Generated("corner" + std::to_string(radius), radius, CornerCoverage);
}

}  // namespace engine
