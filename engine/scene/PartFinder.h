#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

// Looks up the parts a component works with below one node of its layout, and says which
// one is missing, and whose, when a layout lacks it: "the part UI2DManager/down of the
// colouring controls is missing". The caller decides what a missing part means (do without
// it, or give up the screen); it only ever sees nullptr.
class PartFinder {
public:
    // `whose` names the screen or panel in the log ("the gallery").
    PartFinder(const Node& from, std::string_view whose) : from_(&from), whose_(whose) {}
    // Without a node to look in, every part is nullptr and nothing is logged: whoever looked
    // that node up has already said it is missing.
    PartFinder(const Node* from, std::string_view whose) : from_(from), whose_(whose) {}

    // The node at `path` below `from` ("down/btn_gun/Text").
    Node* Find(std::string_view path) const;
    // The T on that node; a node without one is logged too.
    template <class T>
    T* Find(std::string_view path) const {
        Node* part = Find(path);
        if (!part) return nullptr;
        T* component = part->GetComponent<T>();
        if (!component) LogLacking(*part, typeid(T));
        return component;
    }

private:
    void LogLacking(const Node& part, const std::type_info& type) const;

    const Node* from_;
    std::string whose_;
};

}  // namespace engine
