#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/SceneDump.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"

using engine::Input;
using engine::Vec2;

namespace {

// Reads exactly the numbers a command needs, and nothing more.
template <size_t N>
bool Numbers(std::istringstream& in, float (&out)[N]) {
    for (float& v : out)
        if (!(in >> v)) return false;
    std::string rest;
    return !(in >> rest);
}

}  // namespace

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
        if (engine::FrameLoop::quitRequested()) break;
    }
    return true;
}

bool ScriptRunner::RunLine(const std::string& line, std::string& reason) {
    std::istringstream in(line);
    std::string command;
    if (!(in >> command) || command[0] == '#') return true;
    auto bad = [&](const char* usage) {
        reason = "expected '" + std::string(usage) + "': " + line;
        return false;
    };
    if (command == "wait") {
        float s[1];
        if (!Numbers(in, s) || s[0] < 0) return bad("wait SECONDS");
        Frames(static_cast<int>(std::lround(s[0] / kFrame)));
    } else if (command == "frames") {
        float n[1];
        if (!Numbers(in, n) || n[0] < 0 || n[0] != std::floor(n[0])) return bad("frames N");
        Frames(static_cast<int>(n[0]));
    } else if (command == "down" || command == "move") {
        float p[2];
        if (!Numbers(in, p)) return bad("down|move X Y");
        pointer_ = {p[0], p[1]};
        Input::SetFinger(0, true, pointer_);
        Frames(1);
    } else if (command == "up") {
        std::string rest;
        if (in >> rest) return bad("up");
        Input::SetFinger(0, false, pointer_);
        Frames(1);
    } else if (command == "tap") {
        float p[2];
        if (!Numbers(in, p)) return bad("tap X Y");
        return RunLine("down " + std::to_string(p[0]) + " " + std::to_string(p[1]), reason) && RunLine("up", reason);
    } else if (command == "drag") {
        float a[5];
        if (!Numbers(in, a) || a[4] < 0) return bad("drag X1 Y1 X2 Y2 SECONDS");
        const Vec2 from{a[0], a[1]}, to{a[2], a[3]};
        pointer_ = from;
        Input::SetFinger(0, true, from);
        Frames(1);
        Seconds(a[4], [&](float t) {
            pointer_ = from + (to - from) * t;
            Input::SetFinger(0, true, pointer_);
        });
        Input::SetFinger(0, false, pointer_);
        Frames(1);
    } else if (command == "pinch") {
        float a[5];
        if (!Numbers(in, a) || a[4] < 0) return bad("pinch X Y D1 D2 SECONDS");
        const Vec2 centre{a[0], a[1]};
        auto place = [&](float d, bool down) {
            Input::SetFinger(0, down, centre - Vec2{d / 2, 0});
            Input::SetFinger(1, down, centre + Vec2{d / 2, 0});
        };
        place(a[2], true);
        Frames(1);
        Seconds(a[4], [&](float t) { place(a[2] + (a[3] - a[2]) * t, true); });
        place(a[3], false);
        pointer_ = centre - Vec2{a[3] / 2, 0};
        Frames(1);
    } else if (command == "tapnode") {
        std::string path;
        if (!(in >> path)) return bad("tapnode PATH");
        return TapNode(path, reason);
    } else if (command == "back") {
        Input::PressBack();
        Frames(1);
    } else if (command == "shot" || command == "dump") {
        std::string file;
        if (!(in >> file)) return bad("shot|dump FILE");
        return command == "shot" ? Shot(file, reason) : Dump(file, reason);
    } else {
        reason = "unknown command '" + command + "'";
        return false;
    }
    return true;
}

bool ScriptRunner::TapNode(const std::string& path, std::string& reason) {
    engine::Node* node = engine::SceneManager::Get().FindActiveBySuffix(path);
    if (!node || !node->activeInHierarchy()) {
        reason = "no active node ends with " + path;
        return false;
    }
    const engine::Rect r = engine::Screen::ScreenRect(*node);
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    return RunLine("tap " + std::to_string(centre.x) + " " + std::to_string(centre.y), reason);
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
    if (!out) {
        reason = "cannot write dump " + file;
        return false;
    }
    return true;
}
