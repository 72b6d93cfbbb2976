#pragma once
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Component;

// Resumes routines between frames on the main thread.
class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    void Start(Routine routine, const Component* owner);
    void StopOwnedBy(const Component* owner);
    void Tick();  // resumes every routine whose wait is over
    void Clear();

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner;
        bool stopped = false;
    };
    static bool Due(const RoutineWait& wait);
    void Resume(size_t index);
    std::vector<Entry> entries_;
};

}  // namespace engine
