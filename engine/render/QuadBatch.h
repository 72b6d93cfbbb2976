#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/image/Color.h"

namespace engine {

// Collects textured, tinted quads and draws them in as few calls as the textures allow.
// Quads come in logical screen pixels with the origin at the bottom-left.
class QuadBatch {
public:
    // `surface` is the software renderer's target, when drawing into memory.
    QuadBatch(SDL_Renderer* renderer, SDL_Surface* surface);

    // uv in 0..1 texture space, v from the top. An opaque texture drawn at full alpha is
    // copied without blending in memory, several times faster for a large picture.
    void Add(SDL_Texture* texture, const Rect& r, const SDL_FRect& uv, Color tint, bool opaque = false);
    void Flush();
    void Finish();  // the end of a frame: everything drawn
    // Fills the screen with `c` before anything else is drawn. In memory it waits for the
    // first quad: an opaque one over the whole screen (a scene's background) makes it moot.
    void Clear(Color c);
    void SetOffset(float dx) { offsetX_ = dx; }
    void SetClip(const Rect* clip);  // nullptr for none

private:
    void Copy(SDL_Texture* texture, const Rect& r, const SDL_FRect& uv, Color tint, bool opaque);
    void FillSolid(const Rect& r, Color tint);
    void ClearNow();

    SDL_Renderer* renderer_;
    // In memory, quads are blits and fills, far faster there than triangles; a GPU
    // renderer gets the batched triangles.
    SDL_Surface* surface_;
    std::optional<SDL_Rect> clip_;
    std::optional<SDL_Color> pendingClear_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    float offsetX_ = 0;
};

}  // namespace engine
