#pragma once
#include <string_view>

namespace engine {

// Lets a test kill the game at a named step of its work, to see what a kill at that very
// moment leaves on disk. Off unless the environment variable PIXELCOLOR_KILL_AT names a
// step when the game starts (it is read once); the game then writes "kill point: STEP" to
// stderr and dies by SIGKILL, with no chance to clean up, the first time it reaches that step.
class KillPoint {
public:
    static bool Armed();  // steps are worth naming only then
    static void Reach(std::string_view step);
};

}  // namespace engine
