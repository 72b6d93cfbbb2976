/*
 * Plays an automation script through the engine's frame loop. Each call to Step runs one frame;
 * when no frames are queued, it first reads lines until one queues some. A line becomes entries in
 * pending_, each a number of frames with an optional callback that sets the input just before each
 * frame. The first bad line is kept in error_ and ends the run, as do the end of the script and a
 * request to quit.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>

#include "app/SceneDump.h"
#include "app/ScriptLine.h"
#include "engine/input/Input.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/ScriptOutput.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"

using engine::Input;
using engine::Vec2;

ScriptRunner::ScriptRunner(std::function<void()> afterFrame) : afterFrame_(std::move(afterFrame)) {}
ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some systems and fail only at the first read, so
    // it is refused here with a clear reason.
    if (std::filesystem::is_directory(file, ec)) {
        error = "cannot read script " + file.string() + ": it is a folder";
        return false;
    }
    file_ = file;
    in_.open(file);
    if (!in_) {
        error = "cannot read script " + file.string();
        return false;
    }
    return true;
}

// Lines are read as they are reached, so a script can arrive through a pipe while it runs.
bool ScriptRunner::Step() {
    // Loops because blank lines, comments, "frames 0", shot and dump queue nothing; the next line
    // is then read within the same call.
    while (pending_.empty()) {
        if (!error_.empty() || engine::MainLoop::QuitRequested()) return false;
        std::string line, reason;
        if (!std::getline(in_, line)) {
            // The end of the file also fails getline but does not set bad(), so it ends the script
            // without an error.
            if (in_.bad()) error_ = "cannot read script " + file_.string();
            return false;
        }
        ++lineNumber_;
        if (!StartLine(line, reason)) {
            error_ = "line " + std::to_string(lineNumber_) + ": " + reason;
            return false;
        }
    }
    // The check in the loop above is skipped while frames are queued, so a long wait needs this
    // one to stop early.
    if (engine::MainLoop::QuitRequested()) return false;
    Frames& frames = pending_.front();
    // Counted before the callback, which therefore sees 1 to count and reaches the full count on
    // the last frame.
    ++doneInFront_;
    if (frames.before) frames.before(doneInFront_, frames.count);
    engine::FrameLoop::Step(kFrame);
    if (afterFrame_) afterFrame_();
    // `frames` refers to the front entry, so nothing may use it after the pop. The counter starts
    // again for the next entry.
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
    // At least one frame, so a drag or pinch of 0 seconds still reaches its end point. Over 3
    // frames the progress is 1/3, 2/3 and 1.
    const int n = std::max(1, static_cast<int>(std::lround(s / kFrame)));
    Queue(n, [eachFrame = std::move(eachFrame)](int i, int count) { eachFrame(static_cast<float>(i) / count); });
}

// Lines that take frames queue them; shot and dump run at once, after every frame before them.
bool ScriptRunner::StartLine(const std::string& text, std::string& reason) {
    const auto line = ScriptLine::Parse(text, reason);
    if (!line) return false;
    const std::vector<double>& n = line->numbers;
    // Takes the pair of numbers from `i` on: for a drag, at(0) is the start and at(2) the end.
    // ScriptLine::Parse has already made sure they are there.
    auto at = [&](size_t i) { return Vec2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])}; };
    switch (line->command) {
        case ScriptLine::Command::None:
            break;
        case ScriptLine::Command::Wait:
            // Rounds to the nearest whole frame; unlike a drag, a wait of less than half a frame
            // queues nothing.
            Queue(static_cast<int>(std::lround(n[0] / kFrame)));
            break;
        case ScriptLine::Command::Frames:
            Queue(static_cast<int>(n[0]));
            break;
        case ScriptLine::Command::Down:
        case ScriptLine::Command::Move:
            QueuePress(at(0));
            break;
        case ScriptLine::Command::Up:
            QueueRelease();
            break;
        case ScriptLine::Command::Tap:
            QueuePress(at(0));
            QueueRelease();
            break;
        case ScriptLine::Command::Drag:
            QueueDrag(at(0), at(2), n[4]);
            break;
        case ScriptLine::Command::Pinch:
            QueuePinch(at(0), static_cast<float>(n[2]), static_cast<float>(n[3]), n[4]);
            break;
        case ScriptLine::Command::TapNode:
            return QueueTapNode(line->text, reason);
        case ScriptLine::Command::Back:
            Queue(1, [](int, int) { Input::PressBack(); });
            break;
        case ScriptLine::Command::Shot:
            return Shot(line->text, reason);
        case ScriptLine::Command::Dump:
            return Dump(line->text, reason);
    }
    return true;
}

void ScriptRunner::QueuePress(Vec2 at) {
    // Set when the line is read, not when the frame runs, so that a release queued straight after
    // it gets this point.
    pointer_ = at;
    Queue(1, [at](int, int) { Input::SetFinger(0, true, at); });
}

void ScriptRunner::QueueRelease() {
    // Copies pointer_ now, so lines read later cannot move this release.
    Queue(1, [at = pointer_](int, int) { Input::SetFinger(0, false, at); });
}

// Takes two frames more than its seconds: one to press and one to release. With 4 frames from x 0
// to 100, the finger is pressed at 0, moves to 25, 50, 75 and 100, and is released at 100.
void ScriptRunner::QueueDrag(Vec2 from, Vec2 to, double seconds) {
    QueuePress(from);
    QueueSeconds(seconds, [from, to](float t) { Input::SetFinger(0, true, from + (to - from) * t); });
    // Must come before QueueRelease, which would otherwise lift the finger at the start point.
    pointer_ = to;
    QueueRelease();
}

// Both fingers lie on a level line through the centre, half the distance to each side. With the
// centre at x 300, going from 100 to 200 moves them from 250 and 350 to 200 and 400.
void ScriptRunner::QueuePinch(Vec2 centre, float from, float to, double seconds) {
    auto place = [centre](float d, bool down) {
        Input::SetFinger(0, down, centre - Vec2{d / 2, 0});
        Input::SetFinger(1, down, centre + Vec2{d / 2, 0});
    };
    Queue(1, [place, from](int, int) { place(from, true); });
    QueueSeconds(seconds, [place, from, to](float t) { place(from + (to - from) * t, true); });
    Queue(1, [place, to](int, int) { place(to, false); });
    // Leaves pointer_ where finger 0 was lifted, for a later "up" line.
    pointer_ = centre - Vec2{to / 2, 0};
}

// The node is looked up when the line starts, after every frame of the lines before it.
bool ScriptRunner::QueueTapNode(const std::string& path, std::string& reason) {
    engine::Node* node = engine::SceneManager::Get().FindActiveBySuffix(path);
    if (!node || !node->activeInHierarchy()) {
        reason = "no active node ends with " + path;
        return false;
    }
    // The tap goes to the middle of the rect as it is now; if the node moves during the press, the
    // finger does not follow.
    const engine::Rect r = engine::Screen::ScreenRect(*node);
    QueuePress({r.x + r.w / 2, r.y + r.h / 2});
    QueueRelease();
    return true;
}

bool ScriptRunner::Shot(const std::string& file, std::string& reason) {
    // Made at the first shot and kept for later ones; if that fails, the next shot line would try
    // again.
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
    out.close();  // a full disk shows only when the last bytes are written out
    if (!out) {
        reason = "cannot write dump " + file;
        return false;
    }
    // Reported only after the file is written, with the same text that went into it.
    engine::ScriptOutput::Dumped(file, json);
    return true;
}
