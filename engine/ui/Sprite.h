#pragma once
#include <memory>

#include "engine/core/Vec2.h"
#include "engine/image/Bitmap.h"

namespace engine {

// A whole bitmap placed in the scene: pivot within it and image pixels per world unit.
struct Sprite {
    std::shared_ptr<Bitmap> bitmap;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Of(std::shared_ptr<Bitmap> bitmap, Vec2 pivot = {0.5f, 0.5f}, float ppu = 100) {
        if (!bitmap) return nullptr;
        return std::make_shared<Sprite>(Sprite{std::move(bitmap), pivot, ppu});
    }
};

}  // namespace engine
