#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/image/Color.h"

namespace engine {

// Collects textured, tinted quads and draws them in as few calls as the textures allow.
// Quads come in logical screen pixels with the origin at the bottom-left.
class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // uv in 0..1 texture space, v from the top
    void Add(SDL_Texture* texture, const Rect& screen, const SDL_FRect& uv, Color tint);
    void Flush();
    void SetOffset(float dx) { offsetX_ = dx; }
    void SetClip(const Rect* clip);  // nullptr for none
    size_t drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    float offsetX_ = 0;
    size_t drawCalls_ = 0;
};

}  // namespace engine
