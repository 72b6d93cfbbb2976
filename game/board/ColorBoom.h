#pragma once
#include <vector>

#include "engine/image/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

// The burst of a correct paint: the template's small squares fly out from the cell's
// centre and fade, all in the painted colour.
class ColorBoom : public engine::Component {
public:
    static constexpr float kSeconds = 0.45f;
    static constexpr float kReach = 0.22f;  // how far the squares fly, in the effect's units

    void Awake() override;
    void Play(engine::Color color);

private:
    std::vector<engine::Image*> particles_;
};
