/*
 * Carries work from other threads to the game's thread in two hops. Post queues it and wakes
 * requester_, which calls the game's request function; the game answers through Dispatch, which
 * runs the queue. One mutex guards the shared state and is released before outside code runs.
 */
#include "AppThread.h"

namespace standin {

AppThread& AppThread::Instance() {
    static AppThread instance;
    return instance;
}

AppThread::AppThread() : requester_([this] { RequestLoop(); }) {}

AppThread::~AppThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    requester_.join();
}

void AppThread::SetRequestFunc(RequestFunc func) {
    std::lock_guard lock(mutex_);
    request_ = func;
    if (!pending_.empty()) requestWanted_ = true;
    wake_.notify_all();
}

void AppThread::Post(Work work) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
        requestWanted_ = true;
    }
    wake_.notify_all();
}

void AppThread::Dispatch() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets work post more work without a deadlock; the new items wait for the next
        // Dispatch.
        batch.swap(pending_);
    }
    for (Work& work : batch) work();
}

void AppThread::RequestHere() {
    RequestFunc request = nullptr;
    {
        std::lock_guard lock(mutex_);
        request = request_;
    }
    if (request) request();
}

void AppThread::RequestLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (requestWanted_ && request_); });
        if (stopping_) return;
        // Cleared before the call, so a Post made during it triggers another request.
        requestWanted_ = false;
        const RequestFunc request = request_;
        // The game's request function takes its own lock; never call it holding ours.
        lock.unlock();
        request();
        lock.lock();
    }
}

}  // namespace standin
