/*
 * Shows a long list with few nodes by placing just the cells that meet the viewport. ReloadData
 * asks the delegate for the sizes, builds the table of cell starts and sizes the content. Refresh,
 * run then and on each update, turns the scroll offset into an index range, moves cells outside it
 * to the pool and asks the delegate for those that are missing.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/ScrollArea.h"

namespace engine {

ScrollArea& RecyclingListView::scroll() const { return *node().GetComponent<ScrollArea>(); }

bool RecyclingListView::vertical() const { return scroll().vertical; }

Node& RecyclingListView::contentNode() const {
    Node* c = scroll().content();
    return c ? *c : node().CreateChild("Content");
}

void RecyclingListView::Start() { ReloadData(); }

void RecyclingListView::ReloadData() {
    if (node().GetComponent<ScrollArea>()) ReloadData(scroll().offset());
}

void RecyclingListView::ReloadData(Vec2 offset) {
    if (!node().GetComponent<ScrollArea>() || !delegate) return;
    for (auto& [i, cell] : visible_) {
        cell->SetActive(false);
        pool_.push_back(cell);
    }
    visible_.clear();
    const int n = delegate->GetNumberOfCells(*this);
    starts_.assign(1, 0.f);
    // Sizes 100, 50 and 80 give 0, 100, 150, 230.
    for (int i = 0; i < n; ++i) starts_.push_back(starts_.back() + delegate->GetCellSize(*this, i));
    Node& content = contentNode();
    const Vec2 view = node().size();
    content.SetSize(vertical() ? Vec2{view.x, starts_.back()} : Vec2{starts_.back(), view.y});
    // Reloading at the same offset lets a fling run on.
    if (offset != scroll().offset()) scroll().StopMovement();
    // Clamps to the content's size, so it must follow SetSize.
    scroll().SetOffset(offset);
    Refresh();
}

Node* RecyclingListView::DequeueCell() {
    if (pool_.empty()) return nullptr;
    Node* cell = pool_.back();
    pool_.pop_back();
    cell->SetActive(true);
    return cell;
}

Node* RecyclingListView::CellAt(int index) const {
    auto it = visible_.find(index);
    return it == visible_.end() ? nullptr : it->second;
}

void RecyclingListView::Refresh() {
    if (!delegate || starts_.size() < 2) return;
    const Vec2 o = scroll().offset();
    const float from = vertical() ? o.y : o.x;
    const float to = from + (vertical() ? node().size().y : node().size().x);
    const int count = static_cast<int>(starts_.size()) - 1;
    // First cell whose end passes the viewport's start, last whose start is before its end.
    const int first =
        static_cast<int>(std::upper_bound(starts_.begin() + 1, starts_.end(), from) - starts_.begin()) - 1;
    // With starts 0, 100, 150, 230 and a view from 120 to 200, first is 1 and last becomes 2. A
    // view past the end gives first == count, and no cell is placed.
    int last = first;
    while (last + 1 < count && starts_[static_cast<size_t>(last) + 1] < to) ++last;
    // Cells are given back before new ones are asked for, so DequeueCell can hand them out in the
    // same pass.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (it->first < first || it->first > last) {
            it->second->SetActive(false);
            pool_.push_back(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = std::max(first, 0); i <= last && i < count; ++i) {
        if (visible_.count(i)) continue;
        Node& cell = delegate->GetCellView(*this, i);
        const float start = starts_[static_cast<size_t>(i)];
        const float size = starts_[static_cast<size_t>(i) + 1] - start;
        cell.SetPivot({0.5f, 0.5f});
        const Vec2 extent = contentNode().size();
        // The content hangs down from its top-left corner, so y is negative: start 100 and size 50
        // put the centre at -125.
        cell.SetLocalPosition(vertical() ? Vec2{extent.x / 2, -(start + size / 2)}
                                         : Vec2{start + size / 2, -extent.y / 2});
        visible_[i] = &cell;
    }
}

}  // namespace engine
