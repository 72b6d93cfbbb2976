#include "engine/platform/MainLoop.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
    long framesRun = 0;
};

void Tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    // After its first frame, the start-up screen stands still until the page has the rest
    // of the assets (web/FORMAT.md): no game time passes, nothing is drawn again.
    if (loop->framesRun++ > 0 && EM_ASM_INT({ return Module.gameHeld && Module.gameHeld() ? 1 : 0; })) return;
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    // The page hears the code through its exit hook (it saves the data folder first).
    emscripten_force_exit(loop->finish());
}

}  // namespace

int MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    // Lives as long as the page: the loop outlives this call, whose stack is unwound.
    static Loop loop;
    loop = {std::move(frame), std::move(finish), 0};
    // 0 frames per second: the browser's own display rate. The call does not return.
    emscripten_set_main_loop_arg(Tick, &loop, 0, 1);
    return 0;
}

// A frame that drew nothing left the canvas as it was, which costs the browser nothing to show.
// The page is told, as a canvas shown once no longer holds its pixels for reading.
void MainLoop::Idle(double) {
    EM_ASM({ Module.frameKept = true; });
}

bool MainLoop::QuitRequested() {
    if (!FrameLoop::quitRequested()) return false;
    if (SceneManager::Get().stuck()) return true;  // nothing to play on with
    FrameLoop::CancelQuit();
    Log::Info("quit: the page goes back out of itself and the game plays on");
    EM_ASM({
        if (Module.leavePage) Module.leavePage();
    });
    return false;
}

}  // namespace engine

// The page's calls into the game (web/page.js).
extern "C" {

// The browser's back: the game's back key, as Escape is.
EMSCRIPTEN_KEEPALIVE void pixelcolor_back() { engine::Input::PressBack(); }
}
