#pragma once

#include "engine/scene/Routine.h"

namespace engine {
class Component;
}  // namespace engine

// The developer's auto-complete (the --dev switch): paints every cell left, one a frame, with
// the sound off for the run.
class DevAutoComplete {
public:
    // Runs as a routine of the controls, hiding its button; a second press while it runs does nothing.
    void Start(engine::Component& controls);
    // Gives the sound back when the controls go mid-run.
    void Stop();

private:
    engine::Routine AutoComplete();

    bool auto_completing = false;
    bool audio_before_auto = true;
};
