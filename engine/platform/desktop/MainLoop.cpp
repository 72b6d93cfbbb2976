#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/FrameLoop.h"

namespace engine {

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value for the web loop, which keeps them
int MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    const int code = finish();
#if !defined(PIXEL_FREE_AT_EXIT)
    // `finish` has closed what reaches outside the program (the store, the sound device; the
    // log is written through line by line). What is left is memory: layouts, pictures,
    // textures, fonts, a whole screen of pixels, in thousands of blocks, which the system
    // takes back at once as the process ends. Freeing them one by one first cost as much as
    // drawing the first frame.
    std::fflush(nullptr);
    std::_Exit(code);
#else
    return code;  // a build that looks for leaks frees everything as the stack unwinds, to check it
#endif
}

void MainLoop::Idle(double seconds) {
    // The event stays queued for the next frame to pump.
    if (seconds > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
}

bool MainLoop::QuitRequested() { return FrameLoop::quitRequested(); }

}  // namespace engine
