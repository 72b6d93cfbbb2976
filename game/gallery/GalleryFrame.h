#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Node;
class Sprite;
}  // namespace engine

// One frame on a gallery wall, showing one of the 90 gallery slots: locked, open and empty,
// or the picture hung there. Tapping it opens the frame picker, or for a locked frame the
// offer to buy it.
class GalleryFrame : public engine::Component {
public:
    // Frame prices up to this are written out; above it in whole ten-thousands.
    static constexpr std::int64_t kPriceShortAbove = 100000;

    // "500", "100000", "15万".
    static std::string PriceText(std::int64_t price);
    // The picture hung as slot `id` as a sprite, or none when the tables or the image lack it.
    static std::shared_ptr<engine::Sprite> PictureSprite(int id);

    // Finds its parts and takes its taps.
    void init();
    // Shows slot `s`, at the slot's place on the wall; `look` replaces the frame look when given.
    void SetFrame(int s, std::shared_ptr<engine::Sprite> look = nullptr);
    void UnlockFrame();
    int GetIndex() const { return index; }
    int GetId() const { return id; }
    // Marks the frame the picker is choosing a picture for.
    void SetChoosing(bool choosing);

    void OnFrameClick();

private:
    engine::Image* icon = nullptr;
    engine::Node* frame_lock = nullptr;  // "locke"
    int id = -1;
    engine::Image* current_frame = nullptr;
    int index = 0;
    void ShowState();
    void Place() const;
    void ShowPicture();

    engine::Node* add_hint_ = nullptr;  // the invitation on an open empty frame
    engine::Node* choosing_ = nullptr;
};
