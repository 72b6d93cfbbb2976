#include "engine/platform/MainLoop.h"

namespace engine {

int MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

}  // namespace engine
