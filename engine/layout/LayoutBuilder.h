#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/NodeLayout.h"

namespace engine {

class Component;
class Node;

// Turns layouts into live nodes and components, then wires controls to their handlers.
class LayoutBuilder {
public:
    std::unique_ptr<Node> Build(const NodeLayout& layout, bool isRoot);
    // Checks that every control's handler target exists now; false with the first problem.
    bool CheckBindings(std::string& error) const;
    // Checks that every component built has the parts it requires; false with the first
    // component that lacks some, naming them.
    bool CheckParts(std::string& error) const;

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

    struct Built {
        Component* component;
        const ElementLayout* element;  // the cached layout outlives the builder
    };
    std::vector<Built> components_;
};

}  // namespace engine
