#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

// The logical portrait screen and the two spaces drawn on it. The world camera is
// orthographic with a visible width of 10.8 units: 100 logical pixels per unit.
struct Screen {
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;
    static constexpr float kPixelsPerUnit = 100;

    static Vec2 cameraPosition() { return camera_; }  // world point at the screen centre
    static void SetCameraPosition(Vec2 p) { camera_ = p; }

    // Inline: the renderer places every node of the screen with them in every frame.
    static Vec2 ToScreen(Space space, Vec2 p) {
        const Vec2 centre{kWidth / 2, kHeight / 2};
        if (space == Space::UI) return p + centre;
        return (p - camera_) * kPixelsPerUnit + centre;
    }
    static Rect ToScreen(Space space, const Rect& r) {
        const Vec2 a = ToScreen(space, Vec2{r.x, r.y});
        const float k = UnitsToPixels(space);
        return {a.x, a.y, r.w * k, r.h * k};
    }
    static Rect ScreenRect(const Node& node) { return ToScreen(node.root().space, node.WorldRect()); }
    static float UnitsToPixels(Space space) { return space == Space::UI ? 1.f : kPixelsPerUnit; }
    static Rect Bounds() { return {0, 0, kWidth, kHeight}; }

private:
    static inline Vec2 camera_;
};

}  // namespace engine
