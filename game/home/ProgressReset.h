#pragma once

// The settings page's factory reset: the preference store and every picture file the game
// wrote (creations, share images) go, as if the data folder had been deleted.
class ProgressReset {
public:
    static void EraseEverything();
};
