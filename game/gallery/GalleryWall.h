#pragma once
#include <memory>
#include <vector>

#include "game/gallery/ManObj.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class Sprite;
}  // namespace engine
class GalleryFrame;

// The looks of the ten pages, index page - 1; the award pictures are for pages 2 to 10.
struct GalleryLooks {
    struct Award {
        std::string name;  // the picture it opens
        std::shared_ptr<engine::Sprite> sprite;
    };
    std::vector<std::shared_ptr<engine::Sprite>> wall_list, floor_list, frame_list;
    std::vector<Award> upgrade_list;
};

// One of the gallery's two walls, with its floor of visitors and its level-up overlay:
// one shows the current page, the other slides in with the next.
class GalleryWall {
public:
    static constexpr int kFrames = 9;
    static constexpr int kVisitors = 20;

    // The wall with its frames "frame_1".."frame_9", the floor whose 20 children are visitors,
    // and the overlay with its award picture "RawImage" and level-up button "Button".
    void Attach(engine::Node* wall, engine::Node* floor, engine::Node* overlay, const ManObj::SpriteDict* men);

    // Shows page `page`: its wall and floor looks, its nine slots, and visitors in number
    // with the pictures hung there.
    void Refresh(int page, const GalleryLooks& looks);
    // The level-up overlay for `page`, shown while the gallery is below it; its button works
    // only on the page right after the gallery level. `gray` is the disabled button's look.
    void ShowLevelUp(int page, const GalleryLooks& looks, bool gray);
    void SetShown(bool shown);

    engine::Node* wall = nullptr;
    engine::Image* wall_image = nullptr;
    engine::Node* floor = nullptr;
    engine::Image* floor_image = nullptr;
    std::vector<GalleryFrame*> frame_list;
    std::vector<ManObj*> floor_man_list;
    engine::Node* unlock = nullptr;
    engine::Image* unlock_award = nullptr;
    engine::Button* level_up = nullptr;
    engine::Image* level_up_image = nullptr;
    engine::Label* level_up_price = nullptr;
    engine::Node* level_up_hint = nullptr;  // why the button is grey

private:
    void ShowVisitors(int hung);
};
