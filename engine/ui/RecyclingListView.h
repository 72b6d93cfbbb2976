#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;
class RecyclingListView;
class ScrollArea;

// What a list asks of whoever fills it.
class ListDelegate {
public:
    virtual ~ListDelegate() = default;
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    virtual float GetCellSize(RecyclingListView& list, int index) = 0;  // along the scroll axis
    // Returns the cell node for `index`, reusing list.DequeueCell() when it gives one;
    // a new cell must be created under list.contentNode().
    virtual Node& GetCellView(RecyclingListView& list, int index) = 0;
};

// A list over a ScrollArea that keeps only the visible cells alive and reuses the rest.
class RecyclingListView : public Component {
public:
    ListDelegate* delegate = nullptr;

    // Asks the delegate again for everything; the offset stays where it was, within the new
    // extent, or moves to `offset` (a list rebound to other data that has its own place).
    void ReloadData();
    void ReloadData(Vec2 offset);
    Node* DequeueCell();
    Node& contentNode() const;
    Node* CellAt(int index) const;
    int visibleCount() const { return static_cast<int>(visible_.size()); }

    void Start() override;
    void Update() override { Refresh(); }

private:
    ScrollArea& scroll() const;
    void Refresh();
    bool vertical() const;

    std::vector<float> starts_;  // cell start along the axis, with the total at the end
    std::map<int, Node*> visible_;
    std::vector<Node*> pool_;
};

}  // namespace engine
