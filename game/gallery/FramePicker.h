#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
}  // namespace engine
class GalleryFrame;

// The frame picker ("select_slider"): the list of finished pictures that slides up for the
// frame being chosen for, and hangs the one tapped in that frame.
class FramePicker {
public:
    // Screen pixels from the bottom: presses within the picker's band keep it open.
    static constexpr float kPickerBottom = 180;
    static constexpr float kPickerTop = 815;

    void Attach(engine::Node* slider);
    void ShowSelectSlider(GalleryFrame& frame);
    // A frame's tap: opens the picker for it, or closes it when it was open for that frame.
    void ToggleSelectSlider(GalleryFrame& frame);
    void HideSelectSlider();
    // A press anywhere on the screen; true when it is within the shown picker's band.
    bool OnPress(engine::Vec2 p);
    // Hangs picture `id` in the frame being chosen for; the slots it was taken from, now empty.
    std::vector<int> ChangeFrameShow(int id);

private:
    bool PickerShown() const;
    bool PickerOnTop() const;  // no dialog covers the picker
    engine::Node* PickerCells();

    engine::Node* select_slider = nullptr;
    GalleryFrame* select_frame = nullptr;
    engine::Node* Container = nullptr;
    GalleryFrame* closed_for_ = nullptr;  // the frame whose picker this press hid
};
