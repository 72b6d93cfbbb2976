/*
 * Feeds the vertical list of categories. InitScroller must run first: it finds the list, makes
 * this object its delegate, collects the categories and reloads. The list then asks GetCellView
 * for rows, and ClassifyCell fills each one.
 */
#include "game/catalogue/ClassifyScroller.h"

#include "engine/core/Log.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/ui/ScrollArea.h"
#include "game/catalogue/CataloguePlace.h"
#include "game/catalogue/ClassifyCell.h"
#include "game/catalogue/TemplateCell.h"
#include "game/config/ConfigManager.h"

ClassifyScroller* ClassifyScroller::Of(engine::Node* node) {
    auto* scroller = node ? node->GetComponent<ClassifyScroller>() : nullptr;
    if (node && !scroller) engine::Log::Error("no picture catalogue on " + node->Path());
    return scroller;
}

void ClassifyScroller::Configure(const engine::LayoutAttributes& a) { m_Cell = a.Get("cell", m_Cell); }

void ClassifyScroller::RequireParts(engine::PartCheck& parts) const {
    parts.Child<engine::RecyclingListView>("", "list").Child<engine::ScrollArea>("", "scroll");
}

void ClassifyScroller::InitScroller() {
    m_Scroller = node().GetComponent<engine::RecyclingListView>();
    auto* scroll = node().GetComponent<engine::ScrollArea>();
    if (!m_Scroller || !scroll) {
        engine::Log::Error("the picture catalogue " + node().Path() + " has no list to fill");
        return;
    }
    m_Scroller->delegate = this;
    // Each scroll is written to the static CataloguePlace, which outlives this screen, so
    // ReloadData can reopen at the same height.
    scroll->onScroll = [scroll] { CataloguePlace::list_offset = scroll->offset().y; };
    InitData();
    ReloadData();
}

// Holds pointers into ConfigManager's table, not copies, so call this again if that table is ever
// rebuilt.
void ClassifyScroller::InitData() {
    _data.clear();
    for (const Config_ClassifyData& category : ConfigManager::classify_dict) _data.push_back(&category);
}

void ClassifyScroller::ReloadData() {
    if (m_Scroller) m_Scroller->ReloadData({0, CataloguePlace::list_offset});
}

engine::Node& ClassifyScroller::GetCellView(engine::RecyclingListView& list, int index) {
    engine::Node& row = TemplateCell(list, m_Cell);
    // The empty node given for a template that failed to build has no ClassifyCell, so it stays
    // blank.
    if (auto* view = row.GetComponent<ClassifyCell>()) view->SetData(*_data[static_cast<size_t>(index)]);
    return row;
}
