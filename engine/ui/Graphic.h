#pragma once
#include "engine/core/StateHash.h"
#include "engine/image/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Anything drawn with a colour: interface images and labels, world sprites and texts.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = false;  // blocks and takes pointers on its bounds

    bool ShowsSomething() const override { return color.a > 0; }
    bool TakesPointer() const override { return raycastTarget; }
    void AddDrawnState(StateHash& h) const override { h.Add(color); }
};

}  // namespace engine
