/*
 * Holds back a drag until its direction is known, then replays the saved begin event to the chosen
 * scroll area and sends it the later events.
 */
#include "game/catalogue/ScrollViewLayers.h"

void ScrollViewLayers::OnBeginDrag(const engine::PointerEvent& e) {
    if (!parent_scrollrect) parent_scrollrect = Enclosing(node());
    isPenetrate = false;
    isCheck = false;
    last_event_data = e;
    last_pos = e.position;
}

void ScrollViewLayers::OnDrag(const engine::PointerEvent& e) {
    if (isCheck) {
        Pass(e);
        return;
    }
    const engine::Vec2 d = e.position - last_pos;
    if (d.x * d.x == d.y * d.y) return;
    isCheck = true;
    // Squares compare sizes without signs: a step of (3, -5) gives 9 < 25 and goes to the list
    // around. With no enclosing area the row keeps even that drag.
    isPenetrate = d.x * d.x < d.y * d.y && parent_scrollrect;
    if (isPenetrate) parent_scrollrect->OnBeginDrag(last_event_data);
    else ScrollArea::OnBeginDrag(last_event_data);
    Pass({e.position, d, e.pressPosition});
}

void ScrollViewLayers::OnEndDrag(const engine::PointerEvent& e) {
    if (!isCheck) return;  // nothing moved
    if (isPenetrate) parent_scrollrect->OnEndDrag(e);
    else ScrollArea::OnEndDrag(e);
}

void ScrollViewLayers::Pass(const engine::PointerEvent& e) {
    if (isPenetrate) parent_scrollrect->OnDrag(e);
    else ScrollArea::OnDrag(e);
}
