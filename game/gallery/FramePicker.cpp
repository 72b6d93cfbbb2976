#include "game/gallery/FramePicker.h"

#include "engine/scene/Node.h"
#include "engine/ui/BackTarget.h"
#include "engine/ui/RecyclingListView.h"
#include "game/config/Config_Texture.h"
#include "game/core/GameData.h"
#include "game/core/ProgressBatch.h"
#include "game/gallery/FrameCell.h"
#include "game/gallery/GalleryFrame.h"

void FramePicker::Attach(engine::Node* slider) {
    select_slider = slider;
    if (auto* back = select_slider ? select_slider->GetComponent<engine::BackTarget>() : nullptr)
        back->SetAction([this] { HideSelectSlider(); });
}

bool FramePicker::OnPress(engine::Vec2 p) {
    closed_for_ = nullptr;
    const bool inPickerBand = PickerShown() && p.y >= kPickerBottom && p.y <= kPickerTop;
    // Outside its band any press hides the picker, one on the top bar or the tab bar too;
    // only a dialog open over it keeps it for when the dialog closes.
    if (PickerShown() && !inPickerBand && PickerOnTop()) {
        closed_for_ = select_frame;
        HideSelectSlider();
    }
    return inPickerBand;
}

void FramePicker::ShowSelectSlider(GalleryFrame& frame) {
    if (select_frame) select_frame->SetChoosing(false);
    select_frame = &frame;
    frame.SetChoosing(true);
    if (select_slider) select_slider->SetActive(true);
}

void FramePicker::ToggleSelectSlider(GalleryFrame& frame) {
    // The frame being chosen for, tapped again, closes the picker (the press may have hidden it already).
    if (closed_for_ == &frame || (PickerShown() && select_frame == &frame)) {
        closed_for_ = nullptr;
        HideSelectSlider();
        return;
    }
    ShowSelectSlider(frame);
}

bool FramePicker::PickerShown() const { return select_slider && select_slider->activeSelf(); }

bool FramePicker::PickerOnTop() const {
    const engine::BackTarget* top = engine::BackTarget::Topmost();
    return top && select_slider && &top->node() == select_slider;
}

void FramePicker::HideSelectSlider() {
    if (!select_slider || !select_slider->activeSelf()) return;
    select_slider->SetActive(false);
    if (select_frame) select_frame->SetChoosing(false);
}

engine::Node* FramePicker::PickerCells() {
    if (!Container && select_slider)
        if (auto* list = select_slider->GetComponentInChildren<engine::RecyclingListView>())
            Container = &list->contentNode();
    return Container;
}

std::vector<int> FramePicker::ChangeFrameShow(int id) {
    if (!select_frame || id <= 0) return {};
    const int slot = select_frame->GetIndex();
    const int replaced = select_frame->GetId();
    std::vector<int> emptied;
    {
        // A picture hangs in one frame at a time: hung somewhere else, it moves here, and a
        // kill halfway must not take it off both walls.
        ProgressBatch move("frame picture");
        for (int s = 0; s < std::ssize(GameData::gallery_show); ++s) {
            if (s == slot || GameData::gallery_show[static_cast<size_t>(s)] != id) continue;
            GameData::ChangeGalleryShow(s, 0);
            emptied.push_back(s);
        }
        GameData::ChangeGalleryShow(slot, id);
    }
    select_frame->SetFrame(slot);
    if (engine::Node* cells = replaced > 0 ? PickerCells() : nullptr)
        for (const auto& child : cells->children())
            if (child->tag == "cell")
                if (auto* cell = child->GetComponent<FrameCell>();
                    cell && cell->picture() && cell->picture()->id == replaced)
                    cell->SetSelected(false);
    return emptied;
}
