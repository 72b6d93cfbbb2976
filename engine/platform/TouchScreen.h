#pragma once

namespace engine {

// Whether the player plays with fingers: tips for the mouse and the wheel are for the others.
class TouchScreen {
public:
    static bool Present();
};

}  // namespace engine
