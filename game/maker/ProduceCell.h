#pragma once
#include <string>
#include <vector>

#include "engine/image/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Label;
class LayoutAttributes;
}  // namespace engine

// One cell of the maker's list: the camera entry, or a creation shown as a thumbnail in its
// colouring state (painted cells in colour, the rest grey) with its date and progress. A tap
// opens the camera, or the creation's preview. Cells are reused: each SetData rewrites all.
class ProduceCell : public engine::Component {
public:
    // An entry shorter than this is the camera entry.
    static constexpr size_t kPathMinLength = 10;

    void Configure(const engine::LayoutAttributes& attributes) override;
    void SetData(const std::string& entry);
    void OnTap();

    const std::vector<engine::Color>& colors() const { return colors_; }

private:
    void Prepare();
    void ShowCamera();
    void ShowCreation();
    void ShowTexts(const std::string& title, const std::string& detail);

    engine::Image* image = nullptr;
    std::string fullPath;  // the entry shown
    bool isCamera = false;
    bool prepared_ = false;
    float thumb_size_ = 400;  // a creation's thumbnail; the camera icon keeps the template's size
    float icon_size_ = 0;
    std::vector<engine::Color> colors_;
    int width_ = 0, height_ = 0;
    engine::Node* camera_look_ = nullptr;  // shown behind the camera icon
    engine::Node* thumb_frame_ = nullptr;  // shown behind a thumbnail
    engine::Label* title_ = nullptr;
    engine::Label* detail_ = nullptr;
    std::string camera_title_, camera_detail_;
};
