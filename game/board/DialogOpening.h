#pragma once
#include <string>

#include "engine/scene/Tween.h"

namespace engine {
class Node;
}

// Opens a full-screen dialog as one card: its shade fades in over the whole screen while
// everything else on the dialog grows from the dialog's middle, instead of the shade
// growing with the card as a shrinking dark rectangle.
class DialogOpening {
public:
    // The shade is the dialog's child of that name; every other child belongs to the card.
    // The dialog is expected at rest, as its layout placed it.
    static engine::Tween Play(engine::Node& dialog, const std::string& shade, float seconds);
};
