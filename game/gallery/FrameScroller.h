#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/RecyclingListView.h"

namespace engine {
class LayoutAttributes;
}

// Feeds the frame picker's list: one cell per finished picture, in the order they were
// finished. The list is built when the picker first opens; pictures finished later join it
// when the home screen opens again.
class FrameScroller : public engine::Component, public engine::ListDelegate {
public:
    static constexpr float kCellSize = 580;

    void Configure(const engine::LayoutAttributes& attributes) override;
    void Awake() override;

    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellSize(engine::RecyclingListView& list, int index) override;
    engine::Node& GetCellView(engine::RecyclingListView& list, int index) override;

    std::string m_Cell;  // the cell template

private:
    engine::RecyclingListView* m_Scroller = nullptr;
    engine::Node* empty_hint_ = nullptr;  // shown while nothing is finished
};
