#include "game/board/ColorBoom.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Image.h"

void ColorBoom::Awake() {
    for (const auto& child : node().children())
        if (auto* image = child->GetComponent<engine::Image>()) particles_.push_back(image);
}

void ColorBoom::Play(engine::Color color) {
    // Evenly spread directions rather than random ones: the effect must not draw from the
    // seeded random source that the game's rules use.
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i) {
        engine::Image& particle = *particles_[i];
        engine::Node& square = particle.node();
        const float angle = step * static_cast<float>(i);
        square.SetLocalPosition({0, 0});
        particle.color = color.WithAlpha(1);
        engine::Node::DrawnValuesChanged();  // a burst flies inside a cell of the board
        engine::Tween::MoveLocal(square, {std::cos(angle) * kReach, std::sin(angle) * kReach}, kSeconds);
        engine::Tween::Fade(particle, 0, kSeconds);
    }
}
