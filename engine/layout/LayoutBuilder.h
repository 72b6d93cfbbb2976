#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/NodeLayout.h"

namespace engine {

class Node;

// Turns layouts into live nodes and components, then wires controls to their handlers.
class LayoutBuilder {
public:
    std::unique_ptr<Node> Build(const NodeLayout& layout, bool isRoot);
    // Checks that every control's handler target exists now; false with the first problem.
    bool CheckBindings(std::string& error) const;

private:
    void AddElement(Node& node, const ElementLayout& e);
    void Bind(Node& node, const ElementLayout& e);

    struct Binding {
        Node* control;
        std::string handler;
        std::string target;
        std::string where;
    };
    std::vector<Binding> bindings_;
};

}  // namespace engine
