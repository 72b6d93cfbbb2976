#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>

#include "app/SceneDump.h"
#include "app/ScriptLine.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"

using engine::Input;
using engine::Vec2;

ScriptRunner::ScriptRunner(std::function<void()> afterFrame) : afterFrame_(std::move(afterFrame)) {}
ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n && !engine::FrameLoop::quitRequested(); ++i) {
        engine::FrameLoop::Step(kFrame);
        if (afterFrame_) afterFrame_();
    }
}

// Runs whole frames over `s` seconds, calling eachFrame with the progress 0..1 before each.
void ScriptRunner::Seconds(double s, const std::function<void(float)>& eachFrame) {
    const int n = std::max(1, static_cast<int>(std::lround(s / kFrame)));
    for (int i = 1; i <= n; ++i) {
        eachFrame(static_cast<float>(i) / n);
        Frames(1);
    }
}

bool ScriptRunner::Run(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = "cannot read script " + file.string() + ": it is a folder";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = "cannot read script " + file.string();
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string reason;
        if (!RunLine(line, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        if (engine::FrameLoop::quitRequested()) return true;
    }
    if (in.bad()) {
        error = "cannot read script " + file.string();
        return false;
    }
    return true;
}

bool ScriptRunner::RunLine(const std::string& text, std::string& reason) {
    const auto line = ScriptLine::Parse(text, reason);
    if (!line) return false;
    const std::vector<double>& n = line->numbers;
    auto at = [&](size_t i) { return Vec2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])}; };
    switch (line->command) {
        case ScriptLine::Command::None: break;
        case ScriptLine::Command::Wait: Frames(static_cast<int>(std::lround(n[0] / kFrame))); break;
        case ScriptLine::Command::Frames: Frames(static_cast<int>(n[0])); break;
        case ScriptLine::Command::Down:
        case ScriptLine::Command::Move: Press(at(0)); break;
        case ScriptLine::Command::Up: Release(); break;
        case ScriptLine::Command::Tap:
            Press(at(0));
            Release();
            break;
        case ScriptLine::Command::Drag: Drag(at(0), at(2), n[4]); break;
        case ScriptLine::Command::Pinch: Pinch(at(0), static_cast<float>(n[2]), static_cast<float>(n[3]), n[4]); break;
        case ScriptLine::Command::TapNode: return TapNode(line->text, reason);
        case ScriptLine::Command::Back:
            Input::PressBack();
            Frames(1);
            break;
        case ScriptLine::Command::Shot: return Shot(line->text, reason);
        case ScriptLine::Command::Dump: return Dump(line->text, reason);
    }
    return true;
}

void ScriptRunner::Press(Vec2 at) {
    pointer_ = at;
    Input::SetFinger(0, true, pointer_);
    Frames(1);
}

void ScriptRunner::Release() {
    Input::SetFinger(0, false, pointer_);
    Frames(1);
}

void ScriptRunner::Drag(Vec2 from, Vec2 to, double seconds) {
    Press(from);
    Seconds(seconds, [&](float t) {
        pointer_ = from + (to - from) * t;
        Input::SetFinger(0, true, pointer_);
    });
    Release();
}

void ScriptRunner::Pinch(Vec2 centre, float from, float to, double seconds) {
    auto place = [&](float d, bool down) {
        Input::SetFinger(0, down, centre - Vec2{d / 2, 0});
        Input::SetFinger(1, down, centre + Vec2{d / 2, 0});
    };
    place(from, true);
    Frames(1);
    Seconds(seconds, [&](float t) { place(from + (to - from) * t, true); });
    place(to, false);
    pointer_ = centre - Vec2{to / 2, 0};
    Frames(1);
}

bool ScriptRunner::TapNode(const std::string& path, std::string& reason) {
    engine::Node* node = engine::SceneManager::Get().FindActiveBySuffix(path);
    if (!node || !node->activeInHierarchy()) {
        reason = "no active node ends with " + path;
        return false;
    }
    const engine::Rect r = engine::Screen::ScreenRect(*node);
    Press({r.x + r.w / 2, r.y + r.h / 2});
    Release();
    return true;
}

bool ScriptRunner::Shot(const std::string& file, std::string& reason) {
    if (!offscreen_) offscreen_ = engine::OffscreenTarget::Create();
    if (!offscreen_ || !offscreen_->Shot(file)) {
        reason = "cannot write screenshot " + file;
        return false;
    }
    return true;
}

bool ScriptRunner::Dump(const std::string& file, std::string& reason) {
    std::ofstream out(file);
    out << DumpScene();
    out.close();  // a full disk shows only when the last bytes are written out
    if (!out) {
        reason = "cannot write dump " + file;
        return false;
    }
    return true;
}
