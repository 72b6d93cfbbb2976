#pragma once
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class OffscreenTarget;
}

// Runs an automation script a frame at a time, so that a loop that must hand control back
// between frames (a browser page's) can drive it as well as a plain loop. A line that cannot
// be run stops the script with its number and the reason.
class ScriptRunner {
public:
    explicit ScriptRunner(std::function<void()> afterFrame = {});
    ~ScriptRunner();

    // Opens the script; false with `error` set when it cannot be read.
    bool Load(const std::filesystem::path& file, std::string& error);
    // Runs the script up to and including its next frame. False once it is over: every line
    // ran (error() empty), a line failed (error() is "line N: reason") or the game quit.
    bool Step();
    const std::string& error() const { return error_; }

    static constexpr float kFrame = 1.f / 60;

private:
    // Frames a line still has to run; `before` sets up each one (i from 1 to count).
    struct Frames {
        int count = 1;
        std::function<void(int i, int count)> before;
    };

    bool StartLine(const std::string& text, std::string& reason);
    void Queue(int count, std::function<void(int, int)> before = {});
    void QueueSeconds(double s, std::function<void(float t)> eachFrame);
    void QueuePress(engine::Vec2 at);  // the first finger down (or moved) there, one frame
    void QueueRelease();               // and up, one frame
    void QueueDrag(engine::Vec2 from, engine::Vec2 to, double seconds);
    void QueuePinch(engine::Vec2 centre, float from, float to, double seconds);
    bool QueueTapNode(const std::string& path, std::string& reason);
    bool Shot(const std::string& file, std::string& reason);
    bool Dump(const std::string& file, std::string& reason);

    std::function<void()> afterFrame_;
    std::unique_ptr<engine::OffscreenTarget> offscreen_;
    engine::Vec2 pointer_;
    std::filesystem::path file_;
    std::ifstream in_;
    int lineNumber_ = 0;
    std::deque<Frames> pending_;
    int doneInFront_ = 0;  // frames of pending_.front() already run
    std::string error_;
};
