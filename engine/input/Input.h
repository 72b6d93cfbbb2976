#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// Keys a desktop keyboard adds to what a touch screen offers.
enum class Key { Left, Right };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // logical pixels from the bottom-left corner
    TouchPhase phase = TouchPhase::Began;
};

// Per-frame touch state. The platform reports raw finger states; BeginFrame turns them into
// phases. A finger lifted in this frame is still counted, in phase Ended, for this frame.
// Finger 0 is the primary pointer (the mouse on desktop).
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const Touch* FindTouch(int fingerId);

    static bool GetMouseButtonDown();
    static bool GetMouseButton();
    static bool GetMouseButtonUp();
    static Vec2 mousePosition();
    static bool backPressed();
    static float wheelSteps();            // mouse wheel notches this frame, positive away from the user
    static bool keyPressed(Key key);      // pressed since the last frame (several presses count once)
    static float horizontalWheelSteps();  // tilt-wheel or touchpad notches, positive to the right

    // --- platform side
    static void SetFinger(int fingerId, bool down, Vec2 position);
    static void PressBack();
    static void AddWheel(float steps);
    static void PressKey(Key key);
    static void AddHorizontalWheel(float steps);
    static void BeginFrame();
    // A scene switch during a frame: a finger down, or pressed before the next frame (while
    // the new scene was built), does not reach the new scene; it is ignored until lifted.
    static void StartFresh();
    static void Reset();
};

}  // namespace engine
