#include "engine/ui/Image.h"

#include "engine/scene/Node.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> s, bool nativeSize) {
    sprite = std::move(s);
    if (!nativeSize || !sprite || !sprite->bitmap()) return;
    // On the canvas an image pixel is a logical pixel; in the world it is 1/ppu units.
    const float k = node().root().space == Space::UI ? 1.f : 1.f / sprite->pixelsPerUnit;
    node().SetSize({sprite->bitmap()->width() * k, sprite->bitmap()->height() * k});
    node().SetPivot(sprite->pivot);
}

}  // namespace engine

namespace engine {

void Image::AddDrawnState(StateHash& h) const {
    Graphic::AddDrawnState(h);
    h.Add(grey);
    h.Add(preserveAspect);
    if (!sprite) {
        h.Add(std::string_view(shape));
        return;
    }
    // A bitmap's version tells its pixels from every other bitmap's, even at a reused address.
    h.Add(sprite.get());
    const Bitmap* b = sprite->decoded();
    h.Add(b ? b->version() : 0);
    h.Add(b && b->pointFilter);
}

}  // namespace engine
