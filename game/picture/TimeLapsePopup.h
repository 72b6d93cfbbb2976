#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}
struct Config_Texture;
class TimeLapsePlayer;

// The small pop-up that paints a finished picture again from its progress record, opened by
// a long press on the picture in the catalogue or the frame picker. One per screen, built
// from its template over everything else the first time it is asked for; the close control
// or a tap beside the card hides it.
class TimeLapsePopup : public engine::Component {
public:
    static constexpr const char* kTemplate = "prefabs/timelapse_popup";
    static constexpr const char* kNodeName = "TimeLapsePopup";

    // Plays `picture` (in the category folder `categoryPath`) when the player has finished
    // it; null, with nothing shown, for a picture not finished or one that cannot be read.
    // `from` is any node of the screen the pop-up goes over.
    static TimeLapsePopup* OpenFinished(engine::Node& from, const Config_Texture& picture,
                                        const std::string& categoryPath);

    void Close();
    TimeLapsePlayer* player() const { return player_; }

    void RequireParts(engine::PartCheck& parts) const override;
    void Awake() override;

private:
    static TimeLapsePopup* Of(engine::Node& from);
    bool Play(const std::string& categoryPath, const std::string& name);

    TimeLapsePlayer* player_ = nullptr;
};
