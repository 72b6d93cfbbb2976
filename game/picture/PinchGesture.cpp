/*
 * Turns the current touches or wheel movement into whole zoom steps.
 */
#include "game/picture/PinchGesture.h"

#include <cmath>

#include "engine/core/Vec2.h"
#include "engine/input/Input.h"

using engine::Input;

int PinchGesture::FingerSteps(float& last_finger_distance) {
    const float d = engine::Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    int steps = 0;
    // Going from 200 to 212 gives one step; 200 to 206 gives none, and 206 becomes the new base,
    // so slow movement never adds up.
    if (std::abs(d - last_finger_distance) >= kThreshold) steps = d > last_finger_distance ? 1 : -1;
    last_finger_distance = d;
    return steps;
}

int PinchGesture::WheelSteps() { return static_cast<int>(Input::wheelSteps()); }
