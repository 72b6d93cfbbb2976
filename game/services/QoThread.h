#pragma once
#include <functional>

// The SDK binding's way onto the main thread.
class QoThread {
public:
    static void init();                              // on the main thread, before posting
    static void post(std::function<void()> action);  // from any thread
};
