/*
 * Takes one touch device known to SDL as enough.
 */
#include "engine/platform/TouchScreen.h"

#include <SDL.h>

namespace engine {

bool TouchScreen::Present() { return SDL_GetNumTouchDevices() > 0; }

}  // namespace engine
