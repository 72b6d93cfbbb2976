/*
 * Reports no picker on the desktop, so opening one does nothing.
 */
#include "engine/platform/PhotoPicker.h"

namespace engine {

bool PhotoPicker::Available() { return false; }

void PhotoPicker::Open() {}

}  // namespace engine
