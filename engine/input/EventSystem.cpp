/*
 * Follows finger 0 from press to release and calls the handlers found under it. A press fixes the
 * click target and the drag target, which may be different handlers; later frames compare against
 * them and against the press position to decide between drag, long press and click. All of this
 * state is cleared on release, and the wheel is handled apart from it.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"

namespace engine {
namespace {

bool TakesPointer(const Node& n) {
    for (const auto& c : n.components())
        if (c->TakesPointer()) return true;
    return false;
}

// Topmost hit under `p` in this subtree: later siblings and children are drawn on top.
Node* HitIn(Node& n, Space space, Vec2 p) {
    if (!n.activeSelf() || n.destroyed()) return nullptr;
    const Rect r = Screen::ToScreen(space, n.WorldRect());
    // A clipping node hides whatever sticks out of it. Without clipping, children may be hit
    // outside their parent, so they are tried before the node's own rectangle.
    if (n.clipsChildren && !r.Contains(p)) return nullptr;
    for (size_t i = n.childCount(); i-- > 0;)
        if (Node* hit = HitIn(*n.child(i), space, p)) return hit;
    return TakesPointer(n) && r.Contains(p) ? &n : nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

Node* EventSystem::Raycast(Vec2 screen, bool uiOnly) const {
    const auto& roots = SceneManager::Get().roots();
    // Every UI root is tried before any World root, whatever their order in the list; within a
    // space the last root wins.
    for (Space space : {Space::UI, Space::World}) {
        if (space == Space::World && uiOnly) break;
        for (size_t i = roots.size(); i-- > 0;)
            if (roots[i]->space == space)
                if (Node* hit = HitIn(*roots[i], space, screen)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
    const Touch* t = Input::FindTouch(fingerId);
    return t && Raycast(t->position, true) != nullptr;
}

// Climbs from the hit node to the nearest enabled handler. With wantDrag it passes over those that
// do not drag, so a press on a button inside a draggable list can click the button yet drag the
// list.
PointerHandler* EventSystem::HandlerOf(Node* hit, bool wantDrag) {
    for (Node* n = hit; n; n = n->parent())
        for (const auto& c : n->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                h && h->isActiveAndEnabled() && (!wantDrag || h->HandlesDrag()))
                return h;
    return nullptr;
}

// The three targets are bare pointers, so a handler must be forgotten before it is destroyed. A
// drag dropped this way sends no OnEndDrag.
void EventSystem::Forget(const PointerHandler* handler) {
    if (pressed_ == handler) pressed_ = nullptr;
    if (hovered_ == handler) hovered_ = nullptr;
    if (dragTarget_ == handler) {
        dragTarget_ = nullptr;
        dragging_ = false;
    }
}

void EventSystem::Reset() {
    pressed_ = hovered_ = dragTarget_ = nullptr;
    dragging_ = longPressOver_ = longPressTaken_ = false;
}

void EventSystem::Process() {
    // This comes before the touch check, so the wheel works with no finger down.
    Wheel();
    const Touch* t = Input::FindTouch(0);
    if (!t) return;
    switch (t->phase) {
        case TouchPhase::Began:
            Press(t->position);
            break;
        case TouchPhase::Moved:
            Hold(t->position);
            CheckLongPress(t->position);
            break;
        case TouchPhase::Stationary:
            CheckLongPress(t->position);
            break;
        case TouchPhase::Ended:
            // The finger may have moved in its last frame, so that move is delivered first. A
            // press released 30 away with no frame between still gives its drag target OnBeginDrag
            // and OnDrag before OnEndDrag.
            Hold(t->position);
            Release(t->position);
            break;
    }
}

void EventSystem::Press(Vec2 p) {
    Node* hit = Raycast(p);
    pressed_ = HandlerOf(hit, false);
    hovered_ = pressed_;
    dragTarget_ = HandlerOf(hit, true);
    dragging_ = longPressOver_ = longPressTaken_ = false;
    pressTime_ = Time::time();
    pressPosition_ = lastPosition_ = p;
    const PointerEvent e{p, {}, p};
    // Every enabled drag handler up the chain hears of the press, not just dragTarget_, and before
    // OnPointerDown.
    for (Node* n = hit; n; n = n->parent())
        for (const auto& c : n->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->isActiveAndEnabled() && h->HandlesDrag())
                h->OnPotentialDrag(e);
    if (pressed_) pressed_->OnPointerDown(e);
}

void EventSystem::Wheel() {
    const Vec2 steps{Input::horizontalWheelSteps(), Input::wheelSteps()};
    if (steps == Vec2{}) return;
    const WheelEvent e{Input::mousePosition(), steps};
    // The event climbs until a handler returns true.
    for (Node* n = Raycast(e.position); n; n = n->parent())
        for (const auto& c : n->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->isActiveAndEnabled() && h->OnScrollWheel(e))
                return;
}

void EventSystem::Hold(Vec2 p) {
    const PointerEvent e{p, p - lastPosition_, pressPosition_};
    PointerHandler* under = HandlerOf(Raycast(p), false);
    if (under != hovered_) {
        if (hovered_) hovered_->OnPointerExit(e);
        hovered_ = under;
        if (hovered_) hovered_->OnPointerEnter(e);
    }
    // Distance is measured from the press, not the last frame, and the limit counts as strayed: a
    // move of (6, 8) is exactly 10.
    const bool strayed = Vec2::Distance(p, pressPosition_) >= kDragThreshold;
    if (strayed) longPressOver_ = true;
    if (dragTarget_ && !dragging_ && strayed) {
        dragging_ = true;
        dragTarget_->OnBeginDrag(e);
    }
    if (dragging_ && dragTarget_ && p != lastPosition_) dragTarget_->OnDrag(e);
    lastPosition_ = p;
}

void EventSystem::Release(Vec2 p) {
    const PointerEvent e{p, {}, pressPosition_};
    if (pressed_) pressed_->OnPointerUp(e);
    // An active drag rules out a click. Without a drag target, a finger may stray and return to
    // the pressed handler and still click.
    if (dragging_ && dragTarget_) dragTarget_->OnEndDrag(e);
    else if (pressed_ && !longPressTaken_ && pressed_ == HandlerOf(Raycast(p), false)) pressed_->OnPointerClick(e);
    pressed_ = hovered_ = dragTarget_ = nullptr;
    dragging_ = longPressOver_ = longPressTaken_ = false;
}

void EventSystem::CheckLongPress(Vec2 p) {
    if (!pressed_ || dragging_ || longPressOver_ || Time::time() - pressTime_ < kLongPressSeconds) return;
    // Set before the call, so the offer is made once whatever the answer. Only a true answer
    // suppresses the click on release.
    longPressOver_ = true;
    longPressTaken_ = pressed_->OnLongPress(PointerEvent{p, {}, pressPosition_});
}

}  // namespace engine
