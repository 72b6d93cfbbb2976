#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class OffscreenTarget;
}

// Runs an automation script line by line between frames. A line that cannot be run stops
// the script with its number and the reason.
class ScriptRunner {
public:
    explicit ScriptRunner(std::function<void()> afterFrame = {});
    ~ScriptRunner();

    // True when every line ran; otherwise `error` is "line N: reason".
    bool Run(const std::filesystem::path& file, std::string& error);
    bool RunLine(const std::string& line, std::string& reason);

    static constexpr float kFrame = 1.f / 60;

private:
    void Frames(int n);
    void Seconds(double s, const std::function<void(float t)>& eachFrame);
    void Press(engine::Vec2 at);  // the first finger down (or moved) there, one frame
    void Release();               // and up, one frame
    void Drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    void Pinch(engine::Vec2 centre, float from, float to, double seconds);
    bool TapNode(const std::string& path, std::string& reason);
    bool Shot(const std::string& file, std::string& reason);
    bool Dump(const std::string& file, std::string& reason);

    std::function<void()> afterFrame_;
    std::unique_ptr<engine::OffscreenTarget> offscreen_;
    engine::Vec2 pointer_;
};
