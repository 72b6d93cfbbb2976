/*
 * Acts as delegate of the RecyclingListView on its own node, taking the cell count and picture ids
 * from GameData::finished_list. Configure stores the template name, from which a cell is built
 * when the list has none to reuse.
 */
#include "game/gallery/FrameScroller.h"

#include "engine/core/Log.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/Node.h"
#include "game/core/GameData.h"
#include "game/gallery/FrameCell.h"

void FrameScroller::Configure(const engine::LayoutAttributes& a) { m_Cell = a.Get("cell"); }

void FrameScroller::Awake() {
    m_Scroller = node().GetComponent<engine::RecyclingListView>();
    if (!m_Scroller) {
        engine::Log::Error("the frame picker " + node().Path() + " needs a list");
        return;
    }
    // Set before ReloadData, so that the reload can ask this object for its cells.
    m_Scroller->delegate = this;
    m_Scroller->ReloadData();
    if (node().parent()) empty_hint_ = node().parent()->Find("empty");
    if (empty_hint_) empty_hint_->SetActive(GameData::finished_list.empty());
}

int FrameScroller::GetNumberOfCells(engine::RecyclingListView&) {
    return static_cast<int>(GameData::finished_list.size());
}

float FrameScroller::GetCellSize(engine::RecyclingListView&, int) { return kCellSize; }

engine::Node& FrameScroller::GetCellView(engine::RecyclingListView& list, int index) {
    engine::Node* cell = list.DequeueCell();
    if (!cell) cell = engine::Layouts::Instantiate(m_Cell, &list.contentNode());
    // A broken template still gives the list a node to place, so the list keeps working.
    if (!cell) cell = &list.contentNode().CreateChild("cell");
    // A reused cell carries its former picture until SetData replaces it; index is the position in
    // finished_list.
    if (auto* data = cell->GetComponent<FrameCell>())
        data->SetData(GameData::finished_list[static_cast<size_t>(index)]);
    return *cell;
}
