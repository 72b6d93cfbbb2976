#include "engine/platform/MainLoop.h"

#include "engine/scene/FrameLoop.h"

namespace engine {

int MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

bool MainLoop::QuitRequested() { return FrameLoop::quitRequested(); }

}  // namespace engine
