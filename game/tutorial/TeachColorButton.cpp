/*
 * Turns a tap on a cell, or a slide onto it while TeachManager::isEnter is set, into a paint
 * request. The colour comes from the parent node's name at that moment, so a cell must sit
 * directly under its group.
 */
#include "game/tutorial/TeachColorButton.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/tutorial/TeachManager.h"

int TeachColorButton::ColorOfGroup(const std::string& group) {
    if (group == "bk" || group == "zy" || group == "yy") return 1;
    if (group == "l" || group == "l_1") return 2;
    if (group == "z") return 3;
    return 0;
}

void TeachColorButton::OnPointerClick(const engine::PointerEvent&) { Request(); }

void TeachColorButton::OnPointerEnter(const engine::PointerEvent&) {
    const TeachManager* teach = TeachManager::GetInstance();
    if (teach && teach->isEnter) Request();
}

void TeachColorButton::Request() {
    TeachManager* teach = TeachManager::GetInstance();
    const engine::Node* group = node().parent();
    auto* square = node().GetComponent<engine::Image>();
    if (!teach || !group || !square) return;
    // Colour 0, an unknown group, ends the request here.
    if (const int color = ColorOfGroup(group->name())) teach->TUSE(color, *square);
}
