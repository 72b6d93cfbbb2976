/*
 * Plain float value types for 2D geometry: vectors whose arithmetic returns new values, and
 * axis-aligned rectangles with half-open edges, so a point on a shared edge belongs to one
 * neighbour.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
    // With x 0 and w 10, 0 is inside and 10 is not. A rect of zero size contains no point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // Strict comparisons: rects that only touch along an edge do not overlap.
    bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    // The part both cover; empty (zero size) when they do not overlap.
    Rect Intersection(const Rect& o) const {
        const float left = std::fmax(x, o.x), bottom = std::fmax(y, o.y);
        const float right = std::fmin(x + w, o.x + o.w), top = std::fmin(y + h, o.y + o.h);
        // Spans 0..2 and 5..6 give left 5 and right 2: the width of -3 is clamped to 0.
        return {left, bottom, std::fmax(0.f, right - left), std::fmax(0.f, top - bottom)};
    }
};

}  // namespace engine
