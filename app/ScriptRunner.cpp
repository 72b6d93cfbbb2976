#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/SceneDump.h"
#include "engine/input/Input.h"
#include "engine/platform/ScriptOutput.h"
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

bool ScriptRunner::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read script " + file.string();
        return false;
    }
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
    return true;
}

bool ScriptRunner::Step() {
    while (pending_.empty()) {
        if (!error_.empty() || nextLine_ >= lines_.size() || engine::FrameLoop::quitRequested()) return false;
        std::string reason;
        if (!StartLine(lines_[nextLine_++], reason)) {
            error_ = "line " + std::to_string(nextLine_) + ": " + reason;
            return false;
        }
    }
    if (engine::FrameLoop::quitRequested()) return false;
    Frames& frames = pending_.front();
    ++doneInFront_;
    if (frames.before) frames.before(doneInFront_, frames.count);
    engine::FrameLoop::Step(kFrame);
    if (afterFrame_) afterFrame_();
    if (doneInFront_ >= frames.count) {
        pending_.pop_front();
        doneInFront_ = 0;
    }
    return true;
}

void ScriptRunner::Queue(int count, std::function<void(int, int)> before) {
    if (count > 0) pending_.push_back({count, std::move(before)});
}

// Whole frames over `s` seconds, calling eachFrame with the progress 0..1 before each.
void ScriptRunner::QueueSeconds(double s, std::function<void(float)> eachFrame) {
    const int n = std::max(1, static_cast<int>(std::lround(s / kFrame)));
    Queue(n, [eachFrame = std::move(eachFrame)](int i, int count) { eachFrame(static_cast<float>(i) / count); });
}

void ScriptRunner::QueueFinger(int finger, bool down, Vec2 at) {
    Queue(1, [finger, down, at](int, int) { Input::SetFinger(finger, down, at); });
}

bool ScriptRunner::StartLine(const std::string& line, std::string& reason) {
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
        Queue(static_cast<int>(std::lround(s[0] / kFrame)));
    } else if (command == "frames") {
        float n[1];
        if (!Numbers(in, n) || n[0] < 0 || n[0] != std::floor(n[0])) return bad("frames N");
        Queue(static_cast<int>(n[0]));
    } else if (command == "down" || command == "move") {
        float p[2];
        if (!Numbers(in, p)) return bad("down|move X Y");
        pointer_ = {p[0], p[1]};
        QueueFinger(0, true, pointer_);
    } else if (command == "up") {
        std::string rest;
        if (in >> rest) return bad("up");
        QueueFinger(0, false, pointer_);
    } else if (command == "tap") {
        float p[2];
        if (!Numbers(in, p)) return bad("tap X Y");
        pointer_ = {p[0], p[1]};
        QueueFinger(0, true, pointer_);
        QueueFinger(0, false, pointer_);
    } else if (command == "drag") {
        float a[5];
        if (!Numbers(in, a) || a[4] < 0) return bad("drag X1 Y1 X2 Y2 SECONDS");
        const Vec2 from{a[0], a[1]}, to{a[2], a[3]};
        QueueFinger(0, true, from);
        QueueSeconds(a[4], [from, to](float t) { Input::SetFinger(0, true, from + (to - from) * t); });
        pointer_ = to;
        QueueFinger(0, false, to);
    } else if (command == "pinch") {
        float a[5];
        if (!Numbers(in, a) || a[4] < 0) return bad("pinch X Y D1 D2 SECONDS");
        const Vec2 centre{a[0], a[1]};
        const float d1 = a[2], d2 = a[3];
        auto place = [centre](float d, bool down) {
            Input::SetFinger(0, down, centre - Vec2{d / 2, 0});
            Input::SetFinger(1, down, centre + Vec2{d / 2, 0});
        };
        Queue(1, [place, d1](int, int) { place(d1, true); });
        QueueSeconds(a[4], [place, d1, d2](float t) { place(d1 + (d2 - d1) * t, true); });
        Queue(1, [place, d2](int, int) { place(d2, false); });
        pointer_ = centre - Vec2{d2 / 2, 0};
    } else if (command == "tapnode") {
        std::string path;
        if (!(in >> path)) return bad("tapnode PATH");
        return QueueTapNode(path, reason);
    } else if (command == "back") {
        Queue(1, [](int, int) { Input::PressBack(); });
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

// The node is looked up when the line starts, after every frame of the lines before it.
bool ScriptRunner::QueueTapNode(const std::string& path, std::string& reason) {
    engine::Node* node = engine::SceneManager::Get().FindActiveBySuffix(path);
    if (!node || !node->activeInHierarchy()) {
        reason = "no active node ends with " + path;
        return false;
    }
    const engine::Rect r = engine::Screen::ScreenRect(*node);
    pointer_ = {r.x + r.w / 2, r.y + r.h / 2};
    QueueFinger(0, true, pointer_);
    QueueFinger(0, false, pointer_);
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
    const std::string json = DumpScene();
    std::ofstream out(file);
    out << json;
    if (!out) {
        reason = "cannot write dump " + file;
        return false;
    }
    engine::ScriptOutput::Dumped(file, json);
    return true;
}
