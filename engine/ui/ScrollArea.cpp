#include "engine/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"

namespace engine {
namespace {

// How quickly the tracked speed follows the finger: a pause before release leaves little
// of it, so only a moving finger flings.
constexpr float kVelocityFollow = 10;

}  // namespace

void ScrollArea::Configure(const LayoutAttributes& a) {
    horizontal = a.GetBool("horizontal");
    vertical = a.GetBool("vertical", !horizontal);
}

void ScrollArea::Awake() { node().clipsChildren = true; }

ScrollArea* ScrollArea::Enclosing(const Node& node) {
    for (Node* n = node.parent(); n; n = n->parent())
        if (auto* scroll = n->GetComponent<ScrollArea>()) return scroll;
    return nullptr;
}

Node* ScrollArea::content() const { return node().Find("Content"); }

// The content's pivot sits at its top-left corner, placed at the viewport's top-left at
// offset zero.
Vec2 ScrollArea::offset() const {
    Node* c = content();
    if (!c) return {};
    const Vec2 topLeft{-node().pivot().x * node().size().x, (1 - node().pivot().y) * node().size().y};
    return {topLeft.x - c->localPosition().x, c->localPosition().y - topLeft.y};
}

Vec2 ScrollArea::maxOffset() const {
    Node* c = content();
    if (!c) return {};
    return {std::max(0.f, c->size().x - node().size().x), std::max(0.f, c->size().y - node().size().y)};
}

void ScrollArea::SetOffset(Vec2 o) {
    Node* c = content();
    if (!c) return;
    const Vec2 m = maxOffset();
    o = {horizontal ? std::clamp(o.x, 0.f, m.x) : 0.f, vertical ? std::clamp(o.y, 0.f, m.y) : 0.f};
    c->SetPivot({0, 1});
    const Vec2 topLeft{-node().pivot().x * node().size().x, (1 - node().pivot().y) * node().size().y};
    c->SetLocalPosition({topLeft.x - o.x, topLeft.y + o.y});
    if (onScroll) onScroll();
}

void ScrollArea::StopMovement() {
    velocity_ = {};
    movedThisFrame_ = {};
    gliding_ = false;
}

Vec2 ScrollArea::ToLocal(Vec2 d) const {
    const Vec2 s = node().WorldScale();
    const float k = Screen::UnitsToPixels(node().root().space);
    return {s.x != 0 ? d.x / (s.x * k) : 0, s.y != 0 ? d.y / (s.y * k) : 0};
}

void ScrollArea::OnBeginDrag(const PointerEvent&) {
    StopMovement();
    dragging_ = true;
}

void ScrollArea::OnDrag(const PointerEvent& e) {
    const Vec2 d = ToLocal(e.delta);
    const Vec2 before = offset();
    SetOffset(before + Vec2{-d.x, d.y});
    // What the content really moved: pushing against an end builds no speed.
    movedThisFrame_ += offset() - before;
}

void ScrollArea::OnEndDrag(const PointerEvent&) {
    TrackVelocity(Time::deltaTime());
    dragging_ = false;
    gliding_ = velocity_.Length() >= kStopSpeed;
}

bool ScrollArea::OnScrollWheel(const WheelEvent& e) {
    // A notch away from the user shows what lies before, as a wheel does on any desktop list.
    const Vec2 step{horizontal ? e.steps.x * wheelStep : 0.f, vertical ? -e.steps.y * wheelStep : 0.f};
    if (step == Vec2{}) return false;
    StopMovement();
    SetOffset(offset() + step);
    return true;
}

void ScrollArea::TrackVelocity(float dt) {
    if (dt <= 0) return;
    const Vec2 now = movedThisFrame_ / dt;
    velocity_ = velocity_ + (now - velocity_) * std::min(1.f, dt * kVelocityFollow);
    movedThisFrame_ = {};
}

void ScrollArea::Glide(float dt) {
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (velocity_.Length() < kStopSpeed) {
        StopMovement();
        return;
    }
    const Vec2 wanted = offset() + velocity_ * dt;
    SetOffset(wanted);
    // An end stops the fling along its axis.
    const Vec2 end = maxOffset();
    if (wanted.x <= 0 || wanted.x >= end.x) velocity_.x = 0;
    if (wanted.y <= 0 || wanted.y >= end.y) velocity_.y = 0;
    if (velocity_ == Vec2{}) gliding_ = false;
}

void ScrollArea::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    if (dragging_) TrackVelocity(dt);
    else if (gliding_) Glide(dt);
}

}  // namespace engine
