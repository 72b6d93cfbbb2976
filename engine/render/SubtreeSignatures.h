#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Node;
class StateHash;

// What the nodes below a node that caches its signature hold, folded into one number and
// kept until the tree or a drawn value changes (Node::treeVersion, Node::drawnVersion). It
// stands for their own values, not their place on screen: the renderer adds the transform,
// the camera and the clip they are drawn under, so a pan or a zoom reuses it.
class SubtreeSignatures {
public:
    std::uint64_t ContentBelow(const Node& node);
    // Forgets the nodes not signed since the last call: one frame's worth is kept.
    void EndFrame();

private:
    struct Entry {
        const Node* node;
        std::uint64_t treeVersion;
        std::uint64_t drawnVersion;
        std::uint64_t content;
        bool used;
    };
    static void AddContent(const Node& node, StateHash& h);

    std::vector<Entry> entries_;
};

}  // namespace engine
