#pragma once
#include "engine/ui/ScrollArea.h"

// A sideways row inside a list that scrolls up and down: a drag moves the row or the whole
// list, never both. The first step that is not exactly diagonal decides: mostly up or down
// goes to the list around, otherwise the row keeps it. Until then neither moves, and the
// one that wins gets the whole movement since the drag began.
class ScrollViewLayers : public engine::ScrollArea {
public:
    engine::ScrollArea* parent_scrollrect = nullptr;
    bool isPenetrate = false;  // the drag goes to the list around
    bool isCheck = false;      // the direction is decided
    engine::PointerEvent last_event_data;
    engine::Vec2 last_pos;

    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

private:
    void Pass(const engine::PointerEvent& e);
};
