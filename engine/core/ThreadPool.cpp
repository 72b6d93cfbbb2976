#include "engine/core/ThreadPool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace engine {
namespace {

thread_local bool insidePart = false;  // this thread is running a part of some ForEach

}  // namespace

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(std::min(kMostWorkers, std::max(1u, std::thread::hardware_concurrency()) - 1));
    return pool;
}

ThreadPool::ThreadPool(unsigned workers) {
    for (unsigned i = 0; i < workers; ++i) {
        try {
            workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones there are (or the caller alone) do the work
        }
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& w : workers_) w.join();
}

// Parts are taken one at a time (parts are coarse: a band, a few rows), so a slow part holds
// up only the thread that took it. A part still running keeps its ForEach from ending, so
// no thread ever takes a part of a ForEach that has returned.
void ThreadPool::RunParts(std::unique_lock<std::mutex>& lock) {
    while (next_ < count_) {
        const size_t i = next_++;
        const std::function<void(size_t)>& part = *part_;
        lock.unlock();
        const bool wasInside = std::exchange(insidePart, true);
        part(i);
        insidePart = wasInside;
        lock.lock();
        if (++done_ == count_) finished_.notify_all();
    }
}

void ThreadPool::Work() {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = 0;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        RunParts(lock);
    }
}

void ThreadPool::ForEach(size_t count, const std::function<void(size_t)>& part) {
    if (count == 0) return;
    // One part, no workers, a part asking for parts, or another thread's ForEach under way:
    // this thread runs them all.
    std::unique_lock busy(busy_, std::defer_lock);
    if (count == 1 || workers_.empty() || insidePart || !busy.try_lock()) {
        for (size_t i = 0; i < count; ++i) part(i);
        return;
    }
    std::unique_lock lock(mutex_);
    part_ = &part;
    count_ = count;
    next_ = 0;
    done_ = 0;
    ++round_;
    wake_.notify_all();
    RunParts(lock);
    finished_.wait(lock, [&] { return done_ == count_; });
    part_ = nullptr;
    count_ = next_ = done_ = 0;
}

}  // namespace engine
