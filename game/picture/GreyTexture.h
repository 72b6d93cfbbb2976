#pragma once
#include <memory>

namespace engine {
class Bitmap;
}

// A locked or just-unlocked picture as the catalogue and the reward pop-up show it: grey,
// transparent pixels white.
std::shared_ptr<engine::Bitmap> GreyTexture(const engine::Bitmap& picture);
