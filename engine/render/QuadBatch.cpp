#include "engine/render/QuadBatch.h"

#include "engine/scene/Screen.h"

namespace engine {

void QuadBatch::Add(SDL_Texture* texture, const Rect& r, const SDL_FRect& uv, Color tint) {
    if (!texture) {
        // Solid rectangles fill far faster than triangles in the software renderer.
        Flush();
        texture_ = nullptr;
        // An opaque fill needs no blending: a plain fill is several times cheaper.
        SDL_SetRenderDrawBlendMode(renderer_, tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b), Color::ToByte(tint.a));
        const SDL_FRect f{r.x + offsetX_, Screen::kHeight - (r.y + r.h), r.w, r.h};
        SDL_RenderFillRectF(renderer_, &f);
        return;
    }
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    const SDL_Color c{Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b), Color::ToByte(tint.a)};
    const float left = r.x + offsetX_, right = r.x + r.w + offsetX_;
    const float top = Screen::kHeight - (r.y + r.h), bottom = Screen::kHeight - r.y;
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({{left, top}, c, {uv.x, uv.y}});
    vertices_.push_back({{right, top}, c, {uv.x + uv.w, uv.y}});
    vertices_.push_back({{right, bottom}, c, {uv.x + uv.w, uv.y + uv.h}});
    vertices_.push_back({{left, bottom}, c, {uv.x, uv.y + uv.h}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void QuadBatch::SetClip(const Rect* clip) {
    Flush();
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(clip->x + offsetX_), static_cast<int>(Screen::kHeight - (clip->y + clip->h)),
                     static_cast<int>(clip->w), static_cast<int>(clip->h)};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
