/*
 * Draws rectangles, plain or textured, from a world whose y points up onto a screen whose y points
 * down. Without a surface, quads sharing a texture gather in one vertex list, which Flush sends
 * when the texture or clip changes, before a plain fill, or at Finish. With a surface, textured
 * quads are copied one by one and plain ones are filled straight into it. There the background
 * clear is put off until something needs it, so Finish must end the frame.
 */
#include "engine/render/QuadBatch.h"

#include <cmath>

#include "engine/core/Rounding.h"
#include "engine/render/SurfaceFill.h"
#include "engine/scene/Screen.h"

namespace engine {

QuadBatch::QuadBatch(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {}

void QuadBatch::FillSolid(const Rect& r, Color tint) {
    const SDL_Color c{Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b), Color::ToByte(tint.a)};
    if (surface_) {
        // Edges are rounded, not sizes, so rectangles that share an edge meet without a gap or
        // overlap: from 0 to 10.4 and from 10.4 to 20 both use column 10.
        const int left = RoundHalfAway(r.x + offsetX_), right = RoundHalfAway(r.x + r.w + offsetX_);
        const int top = RoundHalfAway(Screen::kHeight - (r.y + r.h)), bottom = RoundHalfAway(Screen::kHeight - r.y);
        SDL_RenderFlush(renderer_);  // what was queued before this fill lies under it
        SDL_Rect area{left, top, right - left, bottom - top};
        // The fill bypasses the renderer, so its clip has to be applied by hand. A fill clipped
        // away entirely leaves the clear pending.
        if (clip_ && !SDL_IntersectRect(&area, &*clip_, &area)) return;
        const bool coversScreen = c.a == 255 && area.x <= 0 && area.y <= 0 && area.x + area.w >= surface_->w &&
                                  area.y + area.h >= surface_->h;
        // An opaque fill over the whole surface hides the background, so clearing first would be
        // wasted work.
        if (coversScreen) pendingClear_.reset();
        ClearNow();
        SurfaceFill::Fill(surface_, area, c);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect f{r.x + offsetX_, Screen::kHeight - (r.y + r.h), r.w, r.h};
    SDL_RenderFillRectF(renderer_, &f);
}

void QuadBatch::Copy(SDL_Texture* texture, const Rect& r, const SDL_FRect& uv, Color tint, bool opaque) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    int flip = SDL_FLIP_NONE;
    SDL_FRect from = uv;  // a negative extent mirrors the piece
    if (from.w < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
        // The start moves to the other end so that the extent turns positive: x 0.5 with width
        // -0.25 becomes x 0.25 with width 0.25, drawn flipped.
        from.x += from.w;
        from.w = -from.w;
    }
    if (from.h < 0) {
        flip |= SDL_FLIP_VERTICAL;
        from.y += from.h;
        from.h = -from.h;
    }
    const SDL_Rect source{static_cast<int>(std::lround(from.x * w)), static_cast<int>(std::lround(from.y * h)),
                          static_cast<int>(std::lround(from.w * w)), static_cast<int>(std::lround(from.h * h))};
    const SDL_FRect target{r.x + offsetX_, Screen::kHeight - (r.y + r.h), r.w, r.h};
    SDL_SetTextureColorMod(texture, Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b));
    const std::uint8_t alpha = Color::ToByte(tint.a);
    SDL_SetTextureAlphaMod(texture, alpha);
    // A picture without transparency still has to blend once the tint fades it.
    const bool blend = !opaque || alpha < 255;
    if (!blend) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // The plain copy when nothing is mirrored: the software renderer's general path costs
    // a temporary surface per call.
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture, &source, &target);
    else SDL_RenderCopyExF(renderer_, texture, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The mode belongs to the texture and outlasts this call, so it goes back to blending for the
    // next user.
    if (!blend) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void QuadBatch::Clear(Color c) {
    const SDL_Color bytes{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), 255};
    if (surface_) {
        pendingClear_ = bytes;
        return;
    }
    SDL_SetRenderDrawColor(renderer_, bytes.r, bytes.g, bytes.b, bytes.a);
    SDL_RenderClear(renderer_);
}

void QuadBatch::ClearNow() {
    if (!pendingClear_) return;
    SurfaceFill::Fill(surface_, {0, 0, surface_->w, surface_->h}, *pendingClear_);
    pendingClear_.reset();
}

// A null texture means a plain fill. The opaque hint counts only on the surface path; batched
// quads keep their texture's own blend mode.
void QuadBatch::Add(SDL_Texture* texture, const Rect& r, const SDL_FRect& uv, Color tint, bool opaque) {
    if (!texture) {
        // Quads already gathered must be sent first, or they would land on top of this fill.
        Flush();
        texture_ = nullptr;
        FillSolid(r, tint);
        return;
    }
    if (surface_) {
        // The clear has to reach the surface before the copy does, or it would wipe the copy out.
        ClearNow();
        Copy(texture, r, uv, tint, opaque);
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
    // Two triangles share the diagonal from top left to bottom right. The second quad has base 4
    // and adds 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::Finish() {
    if (surface_) ClearNow();  // a frame with nothing drawn still shows the background
    Flush();
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void QuadBatch::SetClip(const Rect* clip) {
    // Quads gathered so far belong to the old clip and must be drawn under it.
    Flush();
    if (!clip) {
        clip_.reset();
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Kept as well as handed to SDL, because FillSolid needs it for its own clipping.
    clip_ = SDL_Rect{static_cast<int>(clip->x + offsetX_), static_cast<int>(Screen::kHeight - (clip->y + clip->h)),
                     static_cast<int>(clip->w), static_cast<int>(clip->h)};
    SDL_RenderSetClipRect(renderer_, &*clip_);
}

}  // namespace engine
