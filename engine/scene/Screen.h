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

    static Vec2 cameraPosition();  // world point at the screen centre
    static void SetCameraPosition(Vec2 p);

    static Vec2 ToScreen(Space space, Vec2 p);
    static Rect ToScreen(Space space, const Rect& r);
    static Rect ScreenRect(const Node& node) { return ToScreen(node.root().space, node.WorldRect()); }
    static float UnitsToPixels(Space space) { return space == Space::UI ? 1.f : kPixelsPerUnit; }
    static Rect Bounds() { return {0, 0, kWidth, kHeight}; }
};

}  // namespace engine
