#pragma once

namespace qoplay {

// Safe-area insets of the screen, in screen pixels.
struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

}  // namespace qoplay
