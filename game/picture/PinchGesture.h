#pragma once

// One frame's zoom request from two fingers, or on a desktop from the mouse wheel, in
// steps: positive to zoom in (fingers apart, wheel forward), negative to zoom out. The
// board and the tutorial read zooms through here, so both feel the same.
class PinchGesture {
public:
    static constexpr float kThreshold = 10;  // finger distance change per frame, pixels

    // Exactly two touches: one step when their distance has changed by the threshold since
    // the last two-finger frame; the distance is remembered either way. A first pinch
    // compares with 0 and so usually steps at once.
    static int FingerSteps(float& last_finger_distance);
    // A desktop has no second finger: each wheel notch of this frame is one step.
    static int WheelSteps();
};
