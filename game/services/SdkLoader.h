#pragma once

namespace qoplay {

using RequestAppThreadFunc = void (*)();

// Starts the native SDK and pumps its work onto the main thread.
class SdkLoader {
public:
    // Once per process, on the main thread. Throws when the library lacks an entry point.
    static void init();

private:
    // The library calls this, from any thread, when it has work for the main thread.
    static void RequestAppThread();
    static void DispatchAppThread();

    static bool s_initialised;
};

}  // namespace qoplay
