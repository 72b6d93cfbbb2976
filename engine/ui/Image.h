#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite or a generated flat shape ("rect", "round(24)", "circle") filling the node's size,
// tinted by colour. With `grey` the sprite is drawn in grey levels (locked looks).
class Image final : public Graphic {
public:
    Image() {
        raycastTarget = true;
        LeaveOutOfFrameLoop();
    }
    std::shared_ptr<Sprite> sprite;
    std::string shape = "rect";  // used when there is no sprite
    bool grey = false;
    bool preserveAspect = false;

    // Sets the sprite and, when asked, the node's size to the sprite's in local units.
    void SetSprite(std::shared_ptr<Sprite> s, bool nativeSize = false);

    void AddDrawnState(StateHash& h) const override;
    const Image* AsImage() const override { return this; }
};

}  // namespace engine
