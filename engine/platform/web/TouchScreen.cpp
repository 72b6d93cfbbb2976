#include "engine/platform/TouchScreen.h"

#include <emscripten.h>

namespace engine {

// SDL learns of a browser's touch screen only from its first touch; the page knows at once.
bool TouchScreen::Present() {
    return EM_ASM_INT({ return (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) ? 1 : 0; }) !=
           0;
}

}  // namespace engine
