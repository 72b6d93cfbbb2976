#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// A line (or lines, split at "\n") of text centred vertically in the node's bounds.
// fontSize is in local units: pixels on the canvas, world units in the world.
class Label : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    TextAlign align = TextAlign::Center;
    bool bold = false;

    bool ShowsSomething() const override { return !text.empty() && color.a > 0; }
};

}  // namespace engine
