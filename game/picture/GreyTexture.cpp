/*
 * Builds a grey bitmap of the same size from a copy of the pixels, leaving the given picture
 * unchanged, with point filtering to keep its cells sharp.
 */
#include "game/picture/GreyTexture.h"

#include <utility>
#include <vector>

#include "engine/image/Bitmap.h"
#include "game/picture/ColorKey.h"

std::shared_ptr<engine::Bitmap> GreyTexture(const engine::Bitmap& picture) {
    auto grey = std::make_shared<engine::Bitmap>(picture.width(), picture.height());
    grey->pointFilter = true;
    std::vector<engine::Color> pixels = picture.GetPixels();
    for (engine::Color& c : pixels) c = ColorKey::GreyLook(c);
    grey->SetPixels(std::move(pixels));
    return grey;
}
