#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Tween.h"
#include "game/maker/PhotoPalette.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The photo panel's two-way switch between the classic and the natural reduction: a knob
// slides over the chosen half and carries that half's name. Both names and both places come
// from the layout (the halves "classic" and "natural", the knob "knob" with its "Text").
class PaletteSwitch : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.15f;

    void Awake() override;

    // Shows `mode`: at once, or sliding there when the player changed it.
    void Show(PhotoPalette::Mode mode, bool slide);
    const std::string& ShownName() const;  // the name on the knob

private:
    engine::Label* Half(PhotoPalette::Mode mode) const {
        return mode == PhotoPalette::Mode::Natural ? natural_ : classic_;
    }

    engine::Label* classic_ = nullptr;
    engine::Label* natural_ = nullptr;
    engine::Node* knob_ = nullptr;
    engine::Label* knobText_ = nullptr;
    engine::Tween slide_;
};
