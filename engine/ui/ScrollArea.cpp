#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"

namespace engine {

void ScrollArea::Awake() { node().clipsChildren = true; }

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

Vec2 ScrollArea::ToLocal(Vec2 d) const {
    const Vec2 s = node().WorldScale();
    const float k = Screen::UnitsToPixels(node().root().space);
    return {s.x != 0 ? d.x / (s.x * k) : 0, s.y != 0 ? d.y / (s.y * k) : 0};
}

void ScrollArea::OnDrag(const PointerEvent& e) {
    const Vec2 d = ToLocal(e.delta);
    const float dt = std::max(Time::deltaTime(), 1e-3f);
    velocity_ = d / dt;
    SetOffset(offset() + Vec2{-d.x, d.y});
}

void ScrollArea::Update() {
    if (!gliding_) return;
    const float dt = Time::deltaTime();
    velocity_ = velocity_ * std::max(0.f, 1 - 5 * dt);
    if (velocity_.Length() < 20) {
        gliding_ = false;
        return;
    }
    SetOffset(offset() + Vec2{-velocity_.x * dt, velocity_.y * dt});
}

}  // namespace engine
