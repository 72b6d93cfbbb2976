/*
 * Ties timed work to a component's lifetime: routines go to the shared scheduler with the
 * component as their owner, and the destructor stops whatever it still owns there.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {
namespace {

// fn is taken by value so that the coroutine frame holds it through the wait.
Routine CallAfter(double seconds, std::function<void()> fn) {
    co_await Wait(seconds);
    fn();
}

}  // namespace

Component::~Component() { RoutineScheduler::Get().StopOwnedBy(this); }

bool Component::isActiveAndEnabled() const { return node_ && node_->activeInHierarchy(); }

void Component::StartRoutine(Routine routine) { RoutineScheduler::Get().Start(std::move(routine), this); }

void Component::StopAllRoutines() { RoutineScheduler::Get().StopOwnedBy(this); }

void Component::After(double seconds, std::function<void()> fn) { StartRoutine(CallAfter(seconds, std::move(fn))); }

}  // namespace engine
