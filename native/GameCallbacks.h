#pragma once

namespace standin {

// The game's callback functions as it handed them to us. Touched only by entry points and by
// work run inside dispatchAppThread, both on the game's thread.
struct GameCallbacks {
    using Plain = void (*)();
    using WithFlag = void (*)(int flag);
    using WithFlagAndKey = void (*)(int flag, int key);

    WithFlagAndKey openAdResult = nullptr;
    WithFlagAndKey adClose = nullptr;
    Plain splashFinished = nullptr;
    Plain becameForeground = nullptr;
    Plain becameBackground = nullptr;
    Plain awaken = nullptr;
    Plain pauseMusic = nullptr;
    Plain resumeMusic = nullptr;
    WithFlag exitGame = nullptr;

    static GameCallbacks& Instance();

    // Queues a call for the game's thread; a callback the game never set is skipped.
    static void Later(Plain callback);
    static void Later(WithFlag callback, int flag);
    static void Later(WithFlagAndKey callback, int flag, int key);
};

}  // namespace standin
