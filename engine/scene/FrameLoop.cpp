#include "engine/scene/FrameLoop.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/ScreenEffects.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TweenManager.h"

namespace engine {
namespace {

struct Posted {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

bool& QuitFlag() {
    static bool quit = false;
    return quit;
}

Posted& Queue() {
    static Posted posted;
    return posted;
}

void Collect(Node& n, std::vector<Component*>& out) {
    if (!n.activeSelf() || n.destroyed()) return;
    for (const auto& c : n.components())
        if (c->inFrameLoop()) out.push_back(c.get());
    for (const auto& child : n.children()) Collect(*child, out);
}

}  // namespace

void FrameLoop::Post(std::function<void()> work) {
    std::lock_guard lock(Queue().mutex);
    Queue().work.push_back(std::move(work));
}

void FrameLoop::RequestQuit() { QuitFlag() = true; }
bool FrameLoop::quitRequested() { return QuitFlag(); }
void FrameLoop::CancelQuit() { QuitFlag() = false; }

void FrameLoop::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(Queue().mutex);
        work.swap(Queue().work);
    }
    for (auto& w : work) w();
}

void FrameLoop::UpdateComponents() {
    // A snapshot: components added now start next frame; destruction waits for the frame's end.
    // The tree is walked again only once its shape has changed: a still board of 65536 cells
    // costs a pass over its components, not a walk over its nodes.
    static std::vector<Component*> live;
    static std::optional<std::uint64_t> listed;
    if (listed != Node::treeVersion()) {
        live.clear();
        for (const auto& root : SceneManager::Get().roots()) Collect(*root, live);
        listed = Node::treeVersion();
    }
    for (Component* c : live) {
        // The component's own flag says whether it lives, without walking up to its root;
        // one destroyed in this frame still updates until the frame's end, as it always has.
        if (!c->live_ && !(c->node_->destroyed() && c->isActiveAndEnabled())) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!c->isActiveAndEnabled()) continue;
        }
        c->Update();
    }
}

void FrameLoop::Step(float dt) {
    try {
        Time::BeginFrame(dt);
        Input::BeginFrame();
        EventSystem::Get().Process();
        UpdateComponents();
        RoutineScheduler::Get().Tick();
        TweenManager::Get().Tick(dt);
        RunPosted();
        ScreenEffects::Tick(dt);
        SceneManager::Get().EndOfFrame();
    } catch (const std::exception& e) {
        // Nothing throws across a frame: log it and keep the game running.
        Log::Error(std::string("frame failed: ") + e.what());
    }
}

void FrameLoop::Reset() {
    SceneManager::Get().Clear();
    RoutineScheduler::Get().Clear();
    ScreenEffects::Reset();
    TweenManager::Get().Clear();
    EventSystem::Get().Reset();
    Input::Reset();
    QuitFlag() = false;
    std::lock_guard lock(Queue().mutex);
    Queue().work.clear();
}

void AdvanceFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(dt);
}

void AdvanceSeconds(double seconds, float dt) { AdvanceFrames(static_cast<int>(std::ceil(seconds / dt - 1e-6)), dt); }

}  // namespace engine
