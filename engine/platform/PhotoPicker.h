#pragma once

namespace engine {

// The platform's own photo picker, where it has one: a phone's album, a browser's file
// choice. The photo the player picks arrives as a dropped one does (PhotoDrop), so it meets
// the same checks. The desktop has none: photos are dropped onto its window.
class PhotoPicker {
public:
    static bool Available();
    static void Open();  // the photo, if any, comes in a later frame
};

}  // namespace engine
