#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include <cmath>

#include "engine/scene/FrameLoop.h"

namespace engine {

int MainLoop::Run(const std::function<bool()>& frame, const std::function<int()>& finish) {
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
