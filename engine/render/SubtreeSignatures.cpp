#include "engine/render/SubtreeSignatures.h"

#include <algorithm>

#include "engine/core/StateHash.h"
#include "engine/scene/Node.h"

namespace engine {

std::uint64_t SubtreeSignatures::ContentBelow(const Node& node) {
    const std::uint64_t tree = Node::treeVersion(), drawn = Node::drawnVersion();
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.node == &node; });
    // A node destroyed and another made at its address changed the tree on the way.
    if (it != entries_.end() && it->treeVersion == tree && it->drawnVersion == drawn) {
        it->used = true;
        return it->content;
    }
    StateHash h;
    for (const auto& child : node.children()) AddContent(*child, h);
    const Entry fresh{&node, tree, drawn, h.value(), true};
    if (it == entries_.end()) entries_.push_back(fresh);
    else *it = fresh;
    return fresh.content;
}

void SubtreeSignatures::EndFrame() {
    std::erase_if(entries_, [](const Entry& e) { return !e.used; });
    for (Entry& e : entries_) e.used = false;
}

// Everything of a node the renderer draws from, wherever it comes to stand: what the
// renderer's own walk adds for a node, in the node's own terms.
void SubtreeSignatures::AddContent(const Node& node, StateHash& h) {
    if (!node.activeSelf() || node.destroyed()) {
        h.Add(std::uint64_t{0x5EED});
        return;
    }
    h.Add(node.localPosition());
    h.Add(node.localScale());
    h.Add(node.size());
    h.Add(node.pivot());
    h.Add(node.contained);
    h.Add(node.clipsChildren);
    h.Add(node.cachesSignature);
    if (node.drawsComponents())
        for (const auto& c : node.components()) c->AddDrawnState(h);
    h.Add(static_cast<std::uint64_t>(node.childCount()));
    for (const auto& child : node.children()) AddContent(*child, h);
}

}  // namespace engine
