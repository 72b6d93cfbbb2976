#include "game/services/MainThreadDispatcher.h"

#include <unistd.h>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/services/ExceptionText.h"
#include "game/services/MainThreadDispatchHelper.h"

namespace {

// The frame loop runs on the thread the process started with; any other thread is one of
// the SDK's or a pool's, and must never become the thread game objects are touched on.
bool IsWorkerThread() { return gettid() != getpid(); }

}  // namespace

MainThreadDispatcher& MainThreadDispatcher::Shared() {
    static MainThreadDispatcher dispatcher;
    return dispatcher;
}

MainThreadDispatcher::~MainThreadDispatcher() {
    if (dispatchHelper) dispatchHelper->Release();
}

void MainThreadDispatcher::init() {
    if (mainThread.load() == std::thread::id{}) {
        if (IsWorkerThread()) {
            engine::Log::Warning("Trying to Init a WorkerThread as the MainThread! ");
            return;
        }
        mainThread.store(std::this_thread::get_id());
    }
    // The helper is a scene node: only the main thread may make it.
    if (!OnMainThread()) {
        engine::Log::Warning("Trying to Init a WorkerThread as the MainThread! ");
        return;
    }
    if (!dispatchHelper) createHelper();
}

void MainThreadDispatcher::createHelper() {
    engine::Node& node = engine::SceneManager::Get().CreateRoot("MainThreadDispatchHelper");
    engine::SceneManager::Get().MakePersistent(node);
    dispatchHelper = &node.AddComponent<MainThreadDispatchHelper>(*this);
}

void MainThreadDispatcher::OnHelperDestroyed(const MainThreadDispatchHelper& helper) {
    if (dispatchHelper == &helper) dispatchHelper = nullptr;
}

bool MainThreadDispatcher::OnMainThread() const { return mainThread.load() == std::this_thread::get_id(); }

void MainThreadDispatcher::sendMessage(Action action) {
    if (OnMainThread()) {
        action();
        return;
    }
    std::lock_guard lock(queueMutex);
    msgQueue.push_back(std::move(action));
}

bool MainThreadDispatcher::allowDispatch() {
    std::lock_guard lock(queueMutex);
    return !msgQueue.empty();
}

void MainThreadDispatcher::dispatchMessage() {
    std::vector<Action> batch;
    {
        std::lock_guard lock(queueMutex);
        if (msgQueue.empty()) return;
        batch.swap(msgQueue);
    }
    RunBatch(batch);
}

void MainThreadDispatcher::RunBatch(std::vector<Action>& batch) {
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            batch[i]();
        } catch (...) {
            // The failed action ends this pass. What came after it is not thrown away: they
            // are other SDK callbacks, a reward for a watched video perhaps, that the failure
            // says nothing about. They go back to the front of the queue, ahead of newer
            // work, for the next pass.
            engine::Log::Error("main-thread action failed: " + ExceptionText(std::current_exception()));
            std::lock_guard lock(queueMutex);
            msgQueue.insert(msgQueue.begin(), std::make_move_iterator(batch.begin() + i + 1),
                            std::make_move_iterator(batch.end()));
            return;
        }
    }
}
