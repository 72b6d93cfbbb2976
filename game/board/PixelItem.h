#pragma once
#include <cstdint>
#include <string>

#include "engine/image/Color.h"
#include "engine/input/PointerHandler.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

// One cell of the board: a paintable pixel of the picture shown as a square with its
// palette number. It decides what a touch on it does and switches between its looks.
class PixelItem final : public engine::PointerHandler {
public:
    PixelItem() { LeaveOutOfFrameLoop(); }
    enum State : std::uint8_t { kNotPainted = 0, kPainted = 1, kWrong = 2 };

    std::uint8_t state = kNotPainted;
    engine::Color orgin_color;
    std::string orgin_color_16;
    std::int32_t x = 0;
    std::int32_t y = 0;
    engine::Label* text = nullptr;
    engine::Image* colour_atla = nullptr;
    float gray = 0;
    engine::Node* color_boom = nullptr;

    // False (logged) when the cell template lacks its square or its label.
    bool FindParts();
    void InitPixel(std::uint8_t state, int x, int y, engine::Color color, std::string color16, int index);

    // Looks. Unfinish and AllreadyFinished ignore the state; the zoom-stage looks below them
    // leave a correctly painted cell as it is.
    void Unfinish(float g);
    void AllreadyFinished();
    void SetPixel();
    void SetIndexText(bool active);
    void SetGray();
    void SetWhite();
    void ResetLocal();

    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnPointerEnter(const engine::PointerEvent& e) override;

    void ColorDraw();
    void OnDrawRight();
    void OnDrawError();
    void OnGunDrawRight();
    // One step of the fill: false when this cell is not of the selected colour, which bounds
    // the region; otherwise the cell ends up painted.
    bool OnDrawFromGun();
    void RecoveryColorBoom();

private:
    void ShowPainted();
    void ShowSquare(engine::Color c);
    void ScaleSquare(float scale);
    void ShowLabel(bool shown);
    // White numbers read on the dark grey of the selected colour, black ones elsewhere.
    void TintLabel(bool onSelectedColour);
    bool IsSelectedColour() const;

    bool init = false;
    bool containedWithoutBurst_ = false;
};
