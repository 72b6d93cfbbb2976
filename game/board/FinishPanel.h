#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

class TimeLapsePlayer;

// The finish panel on the node "finished_panel": the finished picture painted again as the
// panel opens (a tap on the panel skips it, "回放" plays it again), the way to the gallery,
// the shares of the still picture and of the time-lapse GIF, and the way home. Its shade is
// the sibling "finished_shade", so that it fades over the whole screen while the panel grows.
class FinishPanel : public engine::Component {
public:
    // Finds the panel's parts; the panel may still be hidden.
    void Init();
    // The share buttons follow the activity's switch; the row is centred on what shows.
    void ShowShareButtons(bool on);
    void Open(std::shared_ptr<engine::Bitmap> texture, bool isStartFinished);

    void OnSetGallery();
    void OnReplayClick();
    void OnSkipReplay();
    void OnShareGifClick();

    // The frame a newly finished picture is hung in: the first empty one, else the last
    // occupied one (its picture is replaced), else the first.
    static int ChooseGallerySlot(const std::vector<int>& gallery_show);

    TimeLapsePlayer* player() const { return player_; }

private:
    engine::Button* btn_gallery = nullptr;
    // Plays the board's picture from its record; false when the record does not paint the
    // whole picture, which then shows still.
    bool PlayTimeLapse();
    void ArrangeBottomRow();
    void ShowGalleryDone(const std::string& text);
    static bool CanHangPicture();

    engine::Image* shade_ = nullptr;
    float shade_alpha_ = 1;
    engine::Image* finish_ = nullptr;
    TimeLapsePlayer* player_ = nullptr;
    engine::Node* replay_ = nullptr;
    // The bottom row, left to right, and the distance between two of its buttons.
    std::vector<engine::Node*> row_;
    float row_pitch_ = 0;
    bool sharing_ = false;
    bool replayable_ = false;
};
