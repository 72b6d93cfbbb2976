/*
 * Makes sprites from a ready bitmap or from a resource path; a non-empty resource_ means the
 * picture still waits to be decoded.
 */
#include "engine/ui/Sprite.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Of(std::shared_ptr<Bitmap> bitmap, Vec2 pivot, float ppu) {
    if (!bitmap) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->bitmap_ = std::move(bitmap);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = ppu;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::OfResource(const std::string& path, std::string where) {
    if (!Resources::HasBitmap(path)) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->resource_ = path;
    sprite->where_ = std::move(where);
    return sprite;
}

void Sprite::Decode() const {
    // Emptied before loading, so a file that fails is neither tried nor logged again by the next
    // bitmap() call.
    const std::string path = std::exchange(resource_, {});
    bitmap_ = Resources::LoadBitmap(path);
    if (!bitmap_)
        Log::Error((where_.empty() ? "" : where_ + ": ") + "the picture '" + path +
                   "' cannot be shown: it draws nothing");
}

}  // namespace engine
