/*
 * Converts points and rectangles from UI or world space to logical screen pixels around one shared
 * camera position, which UI points ignore.
 */
#include "engine/scene/Screen.h"

namespace engine {
namespace {
Vec2& Camera() {
    static Vec2 camera;
    return camera;
}
}  // namespace

Vec2 Screen::cameraPosition() { return Camera(); }
void Screen::SetCameraPosition(Vec2 p) { Camera() = p; }

Vec2 Screen::ToScreen(Space space, Vec2 p) {
    const Vec2 centre{kWidth / 2, kHeight / 2};
    if (space == Space::UI) return p + centre;
    // With the camera at x 2, world x 3 gives (3 - 2) * 100 + 540 = 640.
    return (p - Camera()) * kPixelsPerUnit + centre;
}

Rect Screen::ToScreen(Space space, const Rect& r) {
    const Vec2 a = ToScreen(space, Vec2{r.x, r.y});
    const float k = UnitsToPixels(space);
    return {a.x, a.y, r.w * k, r.h * k};
}

}  // namespace engine
