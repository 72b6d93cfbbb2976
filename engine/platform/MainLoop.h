#pragma once
#include <functional>

namespace engine {

// The program's frame loop, run the way the platform wants it. On the desktop Run calls
// `frame` until it returns false, then ends the program with the exit code `finish` returns
// (a build that looks for leaks returns it instead, to free everything). A browser page must
// get control back between frames to draw and take input, so there the page calls `frame`
// once per display frame, Run never returns, and the exit code of `finish` ends the program.
class MainLoop {
public:
    // `frame` returns false when the program is done; `finish` tidies up and gives the exit code.
    static int Run(std::function<bool()> frame, std::function<int()> finish);
    // After a frame that drew nothing: sleeps until an event arrives or `seconds` have passed.
    // The page returns at once, as the browser calls the next frame when its display is due.
    static void Idle(double seconds);

    // Whether the program is to end now because the game asked to quit. A desktop program
    // does. A page is the browser's, not the game's to close: it hands the player back to
    // the browser (web/FORMAT.md) and the game plays on, unless it is stuck.
    static bool QuitRequested();
};

}  // namespace engine
