/*
 * Animates node and graphic values over time. Each factory reads the start value and builds a
 * state that the manager's list and the returned handle share, so setters called on the handle
 * still reach the running tween. Tick advances the states, applies the eased progress, runs the
 * callbacks and then drops what is killed. The closures hold plain references, so a target's
 * tweens must be killed before it goes.
 */
#include "engine/scene/Tween.h"

#include "engine/scene/Node.h"
#include "engine/scene/TweenManager.h"
#include "engine/ui/Graphic.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (state_) state_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (state_) state_->onComplete = std::move(fn);
    return *this;
}

// Only marks the state; the next Tick skips it and removes it from the list.
void Tween::Kill() {
    if (state_) state_->killed = true;
}

bool Tween::active() const { return state_ && !state_->killed && state_->elapsed < state_->duration; }

namespace {

// Returns b itself at the end, because a + (b - a) can miss it by a rounding error.
float Lerp(float a, float b, float t) { return t >= 1 ? b : a + (b - a) * t; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return t >= 1 ? b : Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Tween Make(const Node* target, float duration, std::function<void(float)> apply) {
    auto s = std::make_shared<Tween::State>();
    s->target = target;
    s->duration = duration;
    s->apply = std::move(apply);
    TweenManager::Get().Add(s);
    return Tween(s);
}

}  // namespace

Tween Tween::Scale(Node& node, Vec2 to, float duration) {
    const Vec2 from = node.localScale();
    return Make(&node, duration, [&node, from, to](float t) { node.SetLocalScale(Lerp(from, to, t)); });
}

Tween Tween::MoveLocal(Node& node, Vec2 to, float duration) {
    const Vec2 from = node.localPosition();
    return Make(&node, duration, [&node, from, to](float t) { node.SetLocalPosition(Lerp(from, to, t)); });
}

Tween Tween::MoveWorld(Node& node, Vec2 to, float duration) {
    const Vec2 from = node.WorldPosition();
    return Make(&node, duration, [&node, from, to](float t) { node.SetWorldPosition(Lerp(from, to, t)); });
}

// The target is the graphic's node, so KillTarget on that node stops the fade too.
Tween Tween::Fade(Graphic& graphic, float toAlpha, float duration) {
    const float from = graphic.color.a;
    return Make(&graphic.node(), duration,
                [&graphic, from, toAlpha](float t) { graphic.color.a = Lerp(from, toAlpha, t); });
}

// Without an owner, no node's KillTarget stops this tween.
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue, const Node* owner) {
    return Make(owner, duration, [from, to, onValue = std::move(onValue)](float t) { onValue(Lerp(from, to, t)); });
}

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(std::shared_ptr<Tween::State> tween) { tweens_.push_back(std::move(tween)); }

// Marks rather than erases, so a callback may call it while Tick is walking the list.
void TweenManager::KillTarget(const Node* target) {
    for (auto& t : tweens_)
        if (t->target == target) t->killed = true;
}

void TweenManager::Tick(float dt) {
    // Tweens added by a callback start next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, since a callback that starts a tween can make the vector
        // reallocate.
        auto t = tweens_[i];
        if (t->killed) continue;
        t->elapsed += dt;
        // With duration 0.4 and elapsed 0.1, raw is 0.25, which OutQuad turns into 0.4375. A
        // duration of zero finishes on the first tick without dividing.
        const float raw = t->duration <= 0 ? 1.f : std::min(1.f, t->elapsed / t->duration);
        t->apply(raw >= 1 ? 1.f : Evaluate(t->ease, raw));
        // A fade writes a colour, a value tween anything: none of it passes a node's setters.
        Node::DrawnValuesChanged();
        if (t->onUpdate && !t->killed) t->onUpdate();
        if (raw >= 1 && !t->killed) {
            // Set before the call, so the tween already counts as inactive inside its own
            // completion callback.
            t->killed = true;
            if (t->onComplete) t->onComplete();
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->killed; });
}

}  // namespace engine
