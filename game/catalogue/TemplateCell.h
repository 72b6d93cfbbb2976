#pragma once
#include <string>

namespace engine {
class Node;
class RecyclingListView;
}  // namespace engine

// A cell view for `list`: one that scrolled out of sight, or a new one built from the
// template `prefab` under the list's content. A template that cannot be built (logged by
// the layouts) gives an empty node, so the list still has its cell.
engine::Node& TemplateCell(engine::RecyclingListView& list, const std::string& prefab);
