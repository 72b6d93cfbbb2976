#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads kept for the life of the program, for work that splits into parts that do
// not depend on each other (bands of a screenshot, rows of a picture being shrunk, bands of
// a large fill). The calling thread works on the parts too, and a part that asks for more
// parts runs them itself, so nothing waits on a thread that waits. Where no thread can be
// had (the browser's page) the caller simply runs every part.
class ThreadPool {
public:
    // The program's pool: a worker for each core but the caller's, at most kMostWorkers.
    static ThreadPool& Shared();
    static constexpr unsigned kMostWorkers = 7;

    explicit ThreadPool(unsigned workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Runs part(i) once for each i in 0..count-1, in any order and on any of the threads, and
    // returns when every part has run: what they wrote is then the caller's to read.
    void ForEach(size_t count, const std::function<void(size_t)>& part);
    // The threads that take parts: the workers and the caller.
    unsigned threads() const { return static_cast<unsigned>(workers_.size()) + 1; }

private:
    void Work();
    void RunParts(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::mutex busy_;  // held by the caller of the ForEach under way
    // The ForEach under way (all under mutex_): its parts, the next part to take, how many have run.
    const std::function<void(size_t)>* part_ = nullptr;
    size_t count_ = 0;
    size_t next_ = 0;
    size_t done_ = 0;
    std::uint64_t round_ = 0;  // counts ForEach calls, so a worker takes each one once
    bool stopping_ = false;
};

}  // namespace engine
