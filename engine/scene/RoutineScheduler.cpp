/*
 * Runs coroutines across frames for their owners. Start takes the handle out of the Routine and
 * resumes it to its first wait; a co_await leaves its condition in the promise, and Tick resumes
 * the entries whose condition is met. Stopping only marks an entry, and Tick destroys marked and
 * finished ones at the end of its pass, so from Start on the scheduler owns the coroutine frames.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Nothing throws across a frame: the routine ends and the error is logged.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

// The wake time is fixed when Wait is called: at time 2, Wait(1.5) is due from 3.5.
RoutineAwaiter Wait(double seconds) { return {RoutineWait{RoutineWait::Kind::Seconds, Time::time() + seconds, {}}}; }
RoutineAwaiter NextFrame() { return {RoutineWait{}}; }
RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

void RoutineScheduler::Start(Routine routine, const Component* owner) {
    entries_.push_back({routine.Release(), owner});
    // Runs to its first wait at once, as a routine started mid-frame is expected to.
    Resume(entries_.size() - 1);
}

void RoutineScheduler::Resume(size_t index) {
    // The handle is copied out because the resumed code may start another routine, and growing
    // entries_ would leave a reference dangling.
    Routine::Handle h = entries_[index].handle;
    if (!h || h.done()) return;
    h.resume();
}

bool RoutineScheduler::Due(const RoutineWait& wait) {
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            return Time::time() + 1e-9 >= wait.wakeTime;
        case RoutineWait::Kind::Until:
            return !wait.until || wait.until();
    }
    return true;
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    // Only a mark, since the caller may be running inside the very routine being stopped.
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = true;
}

void RoutineScheduler::Tick() {
    // Routines started during this pass wait for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || entries_[i].handle.done()) continue;
        if (Due(entries_[i].handle.promise().wait)) Resume(i);
    }
    std::erase_if(entries_, [](Entry& e) {
        // final_suspend leaves a finished coroutine suspended, so done() can be asked here and the
        // frame has to be destroyed by hand.
        const bool finished = e.stopped || e.handle.done();
        if (finished) e.handle.destroy();
        return finished;
    });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e.handle.destroy();
    entries_.clear();
}

}  // namespace engine
