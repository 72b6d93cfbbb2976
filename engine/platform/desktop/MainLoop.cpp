#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include <cmath>

#include "engine/scene/FrameLoop.h"

namespace engine {

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value for the web loop, which keeps them
int MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

void MainLoop::Idle(double seconds) {
    // The event stays queued for the next frame to pump.
    if (seconds > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
}

bool MainLoop::QuitRequested() { return FrameLoop::quitRequested(); }

}  // namespace engine
