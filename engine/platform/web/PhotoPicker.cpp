#include "engine/platform/PhotoPicker.h"

#include <emscripten.h>

#include "engine/device/PhotoDrop.h"

namespace engine {

// The page's file input (web/page.js) copies the chosen file into the page's memory first.
bool PhotoPicker::Available() { return true; }

void PhotoPicker::Open() {
    EM_ASM({ Module.pickPhoto(); });
}

}  // namespace engine

// A photo the player picked, copied into the page's memory at `path`.
extern "C" EMSCRIPTEN_KEEPALIVE void pixelcolor_photo_picked(const char* path) { engine::PhotoDrop::Deliver(path); }
