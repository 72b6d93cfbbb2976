#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace standin {

// Work the SDK must do on the game's thread (every callback into the game). Like a real SDK,
// the library asks for that thread from a thread of its own, and runs the work only when the
// game calls back into dispatchAppThread.
class AppThread {
public:
    using RequestFunc = void (*)();
    using Work = std::function<void()>;

    static AppThread& Instance();

    AppThread();
    ~AppThread();
    AppThread(const AppThread&) = delete;
    AppThread& operator=(const AppThread&) = delete;

    void SetRequestFunc(RequestFunc func);
    void Post(Work work);  // queued for the game's thread; a request follows from our thread
    void Dispatch();       // on the game's thread: runs what is waiting, in order
    void RequestHere();    // asks for the app thread from the calling thread instead

private:
    void RequestLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Work> pending_;
    RequestFunc request_ = nullptr;
    bool requestWanted_ = false;
    bool stopping_ = false;
    std::thread requester_;
};

}  // namespace standin
