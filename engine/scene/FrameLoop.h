#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// One frame: time, input, pointer events, component updates, routines, tweens, posted work,
// then destruction and scene switches. The window and the headless runner both call Step.
class FrameLoop {
public:
    static void Step(float dt);
    static void Reset();  // drops every scene, routine, tween and pending call (tests)

    // Work for the main thread, run during the next frame (any thread may post).
    static void Post(std::function<void()> work);

    // The game asks to close (the exit dialog); the window loop or script runner ends.
    static void RequestQuit();
    static bool quitRequested();
    static void CancelQuit();  // the platform keeps the game running after all (a browser page)

private:
    static void UpdateComponents();
    static void RunPosted();
};

// Advances the loop headless: n frames of dt seconds each.
void AdvanceFrames(int n, float dt = 1.f / 60);
void AdvanceSeconds(double seconds, float dt = 1.f / 60);

}  // namespace engine
