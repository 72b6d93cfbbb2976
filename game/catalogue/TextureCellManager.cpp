/*
 * Fills a category's sideways list from the configuration tables and remembers how far it was
 * scrolled. Init wires the list and scroll callback once, then each call passes through InitData,
 * which switches the category and reloads; the list in turn asks for the cell count and for
 * TextureCell views.
 */
#include "game/catalogue/TextureCellManager.h"

#include "engine/core/Log.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/ui/ScrollArea.h"
#include "game/catalogue/CataloguePlace.h"
#include "game/catalogue/TemplateCell.h"
#include "game/catalogue/TextureCell.h"
#include "game/config/ConfigManager.h"

void TextureCellManager::Configure(const engine::LayoutAttributes& a) { m_Cell = a.Get("cell", m_Cell); }

void TextureCellManager::RequireParts(engine::PartCheck& parts) const {
    parts.Child<engine::RecyclingListView>("", "list").Child<engine::ScrollArea>("", "scroll");
}

void TextureCellManager::Init(int classify) {
    if (!isInit) {
        isInit = true;
        m_Scroller = node().GetComponent<engine::RecyclingListView>();
        scrollRect = node().GetComponent<engine::ScrollArea>();
        if (!m_Scroller || !scrollRect)
            engine::Log::Error("the category row " + node().Path() + " has no sideways list");
        if (m_Scroller) m_Scroller->delegate = this;
        // The callback reads classify_ when the scroll happens, so the one set up here keeps
        // serving whichever category the row is bound to later.
        if (scrollRect)
            scrollRect->onScroll = [this] { CataloguePlace::row_offsets[classify_] = scrollRect->offset().x; };
    }
    InitData(classify);
}

void TextureCellManager::InitData(int classify) {
    // Read before the reload moves the view, which reports its old place under the new id.
    const float place = CataloguePlace::RowOffset(classify);
    classify_ = classify;
    const Config_ClassifyData* category = ConfigManager::classify_dict.Find(classify);
    // Points at the table's own vector; an unknown id gives null, which GetNumberOfCells reports
    // as an empty row.
    _data = category ? &category->texture_list : nullptr;
    if (m_Scroller) m_Scroller->ReloadData({place, 0});
}

int TextureCellManager::GetNumberOfCells(engine::RecyclingListView&) {
    return _data ? static_cast<int>(_data->size()) : 0;
}

engine::Node& TextureCellManager::GetCellView(engine::RecyclingListView& list, int index) {
    engine::Node& cell = TemplateCell(list, m_Cell);
    // _data needs no null check as long as the list asks only for indexes below the reported
    // count, which is 0 then.
    if (auto* view = cell.GetComponent<TextureCell>()) view->SetData((*_data)[static_cast<size_t>(index)]);
    return cell;
}
