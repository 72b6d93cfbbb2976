#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// A line (or lines, split at "\n") of text centred vertically in the node's bounds.
// fontSize is in local units: pixels on the canvas, world units in the world.
class Label final : public Graphic {
public:
    Label() { LeaveOutOfFrameLoop(); }
    std::string text;
    float fontSize = 36;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // A text too wide for the node wraps; balanced, its lines come out about as long as each
    // other (messages in dialogs) instead of as full as they can be.
    bool balanced = false;

    bool ShowsSomething() const override { return !text.empty() && color.a > 0; }
    const Label* AsLabel() const override { return this; }
    void AddDrawnState(StateHash& h) const override {
        Graphic::AddDrawnState(h);
        h.Add(std::string_view(text));
        h.Add(fontSize);
        h.Add(align);
        h.Add(bold);
        h.Add(balanced);
    }
};

}  // namespace engine
