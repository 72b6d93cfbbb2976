#include "engine/platform/QuietSoundLibrary.h"

namespace engine {

// The browser's audio reports nothing of its own on the page's console.
QuietSoundLibrary::QuietSoundLibrary() = default;
QuietSoundLibrary::~QuietSoundLibrary() = default;

}  // namespace engine
