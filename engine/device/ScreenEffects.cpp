/*
 * Holds one toast and one shake in a single static state: ShowToast and Shake set the time left,
 * Tick counts it down, and fade and offset are derived from what remains.
 */
#include "engine/device/ScreenEffects.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Effects {
    std::string toast;
    float toastLeft = 0;
    float shakeLeft = 0;
    float shakePhase = 0;
};

Effects& S() {
    static Effects effects;
    return effects;
}

}  // namespace

void ScreenEffects::ShowToast(std::string text) {
    S().toast = std::move(text);
    S().toastLeft = kToastSeconds;
}

// Shakes do not add up: 0.5 s left and 0.15 s asked stays 0.5 s.
void ScreenEffects::Shake(float seconds) { S().shakeLeft = std::max(S().shakeLeft, seconds); }

void ScreenEffects::Tick(float dt) {
    Effects& s = S();
    s.toastLeft = std::max(0.f, s.toastLeft - dt);
    // The clamp above ends at exactly 0, so this equality holds.
    if (s.toastLeft == 0) s.toast.clear();
    s.shakeLeft = std::max(0.f, s.shakeLeft - dt);
    s.shakePhase += dt;
}

const std::string& ScreenEffects::toast() { return S().toast; }
float ScreenEffects::toastRemaining() { return S().toastLeft; }
// With 0.15 s left the fade is 0.5.
float ScreenEffects::toastFade() { return std::min(1.f, S().toastLeft / 0.3f); }

float ScreenEffects::shakeOffset() {
    const Effects& s = S();
    return s.shakeLeft > 0 ? 12.f * std::sin(s.shakePhase * 90.f) : 0.f;
}

void ScreenEffects::Reset() { S() = Effects{}; }

}  // namespace engine
