#include "engine/platform/MainLoop.h"

#include <emscripten.h>

namespace engine {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void Tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    // The page hears the code through its exit hook (it saves the data folder first).
    emscripten_force_exit(loop->finish());
}

}  // namespace

int MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    // Lives as long as the page: the loop outlives this call, whose stack is unwound.
    static Loop loop;
    loop = {std::move(frame), std::move(finish)};
    // 0 frames per second: the browser's own display rate. The call does not return.
    emscripten_set_main_loop_arg(Tick, &loop, 0, 1);
    return 0;
}

// A frame that drew nothing left the canvas as it was, which costs the browser nothing to show.
void MainLoop::Idle(double) {}

}  // namespace engine
