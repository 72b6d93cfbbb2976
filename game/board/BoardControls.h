#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/image/Color.h"

// What the board asks of the colouring screen's controls: they own the palette, the
// selection and the tool counts; the board tells them what was painted and when the picture
// is done. The controls component on the node "UI2DManager" implements it.
class BoardControls {
public:
    virtual ~BoardControls() = default;

    // The palette, in palette order, once the cells exist.
    virtual void init(const std::vector<engine::Color>& color_list) = 0;
    // A cell of this colour was just booked; the board's count is already lowered.
    virtual void RefreshColor(const std::string& color16) = 0;
    virtual void OnUseGun() = 0;
    virtual void OnUseAuto() = 0;
    virtual void HideAllButton() = 0;
    virtual void OnPassLevel(std::shared_ptr<engine::Bitmap> texture, bool isStartFinished) = 0;

    // The selected colour key, empty while no colour is selected.
    virtual const std::string& GetCurrentColor16() const = 0;
    virtual engine::Color GetSelectedColor() const = 0;
    // A dialog (the tool purchase, the finish panel) covers the board: the fingers are meant
    // for it, not for the board behind.
    virtual bool IsDialogOpen() const = 0;
};
