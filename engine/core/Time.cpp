/*
 * Keeps a game clock that moves only in BeginFrame, and a wall clock that reads the system or,
 * once given a fixed start, follows game time from there.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <optional>

namespace engine {
namespace {

struct Clock {
    float dt = 0;
    double time = 0;
    long frames = 0;
    std::optional<double> fixedStart;
    double fixedStartGameTime = 0;
};

Clock& State() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() { return State().dt; }
double Time::time() { return State().time; }
long Time::frameCount() { return State().frames; }

void Time::BeginFrame(float dt) {
    Clock& c = State();
    c.dt = dt;
    c.time += dt;
    ++c.frames;
}

void Time::Reset() {
    Clock& c = State();
    c.dt = 0;
    c.time = 0;
    c.frames = 0;
    // Game time is 0 again, so a fixed start still set counts from 0 too.
    c.fixedStartGameTime = 0;
}

double WallClock::Now() {
    const Clock& c = State();
    // With a start of 1000 set at game time 5, this gives 1002 at game time 7.
    if (c.fixedStart) return *c.fixedStart + (c.time - c.fixedStartGameTime);
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetFixedStart(double unixSeconds) {
    State().fixedStart = unixSeconds;
    State().fixedStartGameTime = State().time;
}

void WallClock::UseSystem() { State().fixedStart.reset(); }

}  // namespace engine
