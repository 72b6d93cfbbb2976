#pragma once
#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/image/Bitmap.h"

namespace engine {

// A whole bitmap placed in the scene: pivot within it and image pixels per world unit.
// A sprite of a picture file (a layout's) decodes it only when it is first drawn or
// measured: a screen's hidden panels cost nothing until they show.
class Sprite {
public:
    static std::shared_ptr<Sprite> Of(std::shared_ptr<Bitmap> bitmap, Vec2 pivot = {0.5f, 0.5f}, float ppu = 100);
    // The picture of a resource path ("ui/icon_coin"); null, logged, when there is no such
    // file. `where` names the place that asked for it in the log line of a file that cannot
    // be decoded later.
    static std::shared_ptr<Sprite> OfResource(const std::string& path, std::string where = "");

    // The picture, decoded on the first call; null when its file could not be decoded (logged
    // once, then the sprite draws nothing).
    const std::shared_ptr<Bitmap>& bitmap() const {
        if (!resource_.empty()) Decode();
        return bitmap_;
    }

    // The picture if it has been decoded, else null; never decodes.
    const Bitmap* decoded() const { return resource_.empty() ? bitmap_.get() : nullptr; }
    // The resource path still to decode; empty once tried, and for a sprite of a bitmap.
    const std::string& undecoded() const { return resource_; }

    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

private:
    void Decode() const;

    mutable std::shared_ptr<Bitmap> bitmap_;
    mutable std::string resource_;  // still to decode; emptied once tried
    std::string where_;
};

}  // namespace engine
