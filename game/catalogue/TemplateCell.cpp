/*
 * Supplies a list cell from the first source that works: a recycled view, a fresh template, or a
 * bare node named missing.
 */
#include "game/catalogue/TemplateCell.h"

#include "engine/layout/Layouts.h"
#include "engine/scene/Node.h"
#include "engine/ui/RecyclingListView.h"

engine::Node& TemplateCell(engine::RecyclingListView& list, const std::string& prefab) {
    if (engine::Node* recycled = list.DequeueCell()) return *recycled;
    if (engine::Node* built = engine::Layouts::Instantiate(prefab, &list.contentNode())) return *built;
    return list.contentNode().CreateChild("missing");
}
