#pragma once

namespace engine {

// Game time: advanced only by the frame loop, so headless runs are deterministic and time
// stands still while the app is in the background.
struct Time {
    static float deltaTime();
    static double time();
    static long frameCount();
    static void BeginFrame(float dt);  // the frame loop's only entry
    static void Reset();
};

// Wall clock in Unix seconds. With a fixed start (--clock, tests) it moves with game time.
struct WallClock {
    static double Now();
    static void SetFixedStart(double unixSeconds);
    static void UseSystem();
};

}  // namespace engine
