/*
 * Runs a routine that waits for the dispatcher's permission, then calls dispatchMessage, until
 * Release clears the pointer.
 */
#include "game/services/MainThreadDispatchHelper.h"

#include "game/services/MainThreadDispatcher.h"

MainThreadDispatchHelper::MainThreadDispatchHelper(MainThreadDispatcher& dispatcher) : dispatcher_(&dispatcher) {}

void MainThreadDispatchHelper::Start() {
    // Stopping first keeps a repeated Start from leaving two loops dispatching.
    StopAllRoutines();
    StartRoutine(Dispatching());
}

void MainThreadDispatchHelper::OnDestroy() {
    StopAllRoutines();
    if (dispatcher_) dispatcher_->OnHelperDestroyed(*this);
}

engine::Routine MainThreadDispatchHelper::Dispatching() {
    while (dispatcher_) {
        // Tested once per frame; a released helper wakes up to end its routine.
        co_await engine::WaitUntil([this] { return !dispatcher_ || dispatcher_->allowDispatch(); });
        // Checked again because Release also ends the wait.
        if (dispatcher_) dispatcher_->dispatchMessage();
    }
}
