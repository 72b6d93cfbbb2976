#pragma once
#include <string>

namespace engine {

// Overlay state the renderer draws on top of every scene: the current toast and the
// vibration shake. Counted down in game time.
struct ScreenEffects {
    static constexpr float kToastSeconds = 2.0f;
    static void ShowToast(std::string text);
    static void Shake(float seconds);
    static void Tick(float dt);
    static const std::string& toast();  // empty when none
    static float toastRemaining();
    static float toastFade();    // 1, falling to 0 over the toast's last moments
    static float shakeOffset();  // horizontal offset in pixels for this frame
    static void Reset();
};

}  // namespace engine
