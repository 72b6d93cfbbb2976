#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/config/Config_Texture.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

// One picture of a catalogue row: its thumbnail as the player left it, its star marks and,
// while it is locked, its lock mark. A tap opens the picture on the board, or the unlock
// dialog; a long press on a finished one plays its time-lapse. The view is reused for other
// pictures, so every SetData rewrites all it shows, and the node takes the picture's name
// ("animal_001") so scripts can find it.
class TextureCell : public engine::Component {
public:
    static constexpr int kStarMarks = 4;  // "star2" to "star5"; the first star always shows

    // Open from the start, or opened since: unlocked, or begun on the board.
    static bool IsOpen(const Config_Texture& picture);

    void RequireParts(engine::PartCheck& parts) const override;
    void SetData(const Config_Texture& data);
    void OnTextureClick();
    void OnTextureLongPress();

    const Config_Texture& picture() const { return _data; }  // the picture shown

private:
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Node* star_2 = nullptr;
    engine::Node* star_3 = nullptr;
    engine::Node* star_4 = nullptr;
    engine::Node* star_5 = nullptr;
    engine::Node* ilock = nullptr;
    Config_Texture _data;
    // The grey slot under each of star2 to star5, shown only where the star is not.
    engine::Node* slots_[kStarMarks] = {};
    void FindParts();
    void ShowStars(int level);
    std::string CategoryPath() const;
    void ShowThumbnail();
    void OpenUnlockDialog();

    bool found_ = false;
};
