#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MainThreadDispatchHelper;

// Hands actions from any thread to the main thread. The game uses the process-wide
// Shared() one through QoThread; tests make their own so each starts with no main thread.
class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    static MainThreadDispatcher& Shared();

    MainThreadDispatcher() = default;
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    // On the main thread: accepts it as the main thread and makes the helper that runs the
    // queue once per frame. A worker thread is refused.
    void init();
    // Any thread. On the main thread the action runs before this returns.
    void sendMessage(Action action);

    bool allowDispatch();
    void dispatchMessage();

    void OnHelperDestroyed(const MainThreadDispatchHelper& helper);

private:
    bool OnMainThread() const;
    void createHelper();
    void RunBatch(std::vector<Action>& batch);

    std::vector<Action> msgQueue;
    std::mutex queueMutex;
    // Read by posting threads while the main thread may set it.
    std::atomic<std::thread::id> mainThread{};
    MainThreadDispatchHelper* dispatchHelper = nullptr;
};
