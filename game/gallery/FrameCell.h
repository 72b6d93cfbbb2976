#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine
struct Config_Classify;
struct Config_Texture;

// One finished picture in the frame picker: its thumbnail and stars, and whether it already
// hangs in a frame. Tapping it hangs it in the frame the picker works for; a long press plays
// its time-lapse.
class FrameCell : public engine::Component {
public:
    static constexpr int kStars = 5;

    void SetData(int id);
    void OnButtonClick();
    void OnLongPress();
    // Whether the picture hangs in some frame; a hung picture shows it and cannot be chosen.
    void SetSelected(bool selected);

    const Config_Texture* picture() const { return ct; }  // the picture shown; null for an unknown id

private:
    const Config_Texture* ct = nullptr;
    engine::Image* icon = nullptr;
    std::vector<engine::Node*> star_list;
    bool is_select = false;
    engine::Label* online_income = nullptr;
    engine::Label* outline_income = nullptr;
    void FindParts();
    void ShowThumbnail();
    const Config_Classify* Category() const;

    bool found_ = false;
    engine::Node* shown_mark_ = nullptr;  // "已展示" on a picture that hangs already
};
