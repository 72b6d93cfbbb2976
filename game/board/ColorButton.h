#pragma once
#include <string>

#include "engine/image/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

// One palette slot of the bottom bar: a round button filled with its colour, showing the
// colour's palette number, or a check mark once every cell of the colour is painted.
class ColorButton : public engine::Component {
public:
    void RequireParts(engine::PartCheck& parts) const override;
    // Shows palette colour number `index`; a colour that is not fully opaque (an empty slot
    // among them) has no button.
    void RefreshColor(int index, const engine::Color& color);
    void OnButtonClick();
    const std::string& GetColor16() const { return color16; }
    // The look of a colour with nothing left to paint.
    void ShowFinished();

private:
    std::string color16;
    engine::Label* text = nullptr;
    engine::Image* image = nullptr;
    engine::Image* check = nullptr;
    bool FindParts();  // false (logged) when the slot template lacks a part
    bool init = false;
};
