#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// What a component cannot work without: nodes below its own, the elements they carry, and
// components elsewhere in the scene. A layout is checked when it is built, before any hook
// runs, so one that lacks a part fails to load with the part named, instead of the game
// failing the first time the part is used.
class PartCheck {
public:
    explicit PartCheck(const Node& owner) : owner_(owner) {}

    enum class From { Owner, Root, Anywhere };
    struct Part {
        From from = From::Owner;
        std::string path;  // from the owner or, for From::Root, from a root ("UI2DManager/down")
        std::string what;  // the element or component it must carry; empty for a plain node
        bool found = false;
    };

    // A node at `path` below the owner ("down/btn_gun/Text").
    PartCheck& Child(std::string_view path) { return Note(From::Owner, path, "", owner_.Find(path) != nullptr); }
    // ... carrying a T, called `what` in messages.
    template <class T>
    PartCheck& Child(std::string_view path, std::string_view what) {
        const Node* n = owner_.Find(path);
        return Note(From::Owner, path, what, n && n->GetComponent<T>());
    }
    // A T on the node of the scene at `fullPath`, root name first.
    template <class T>
    PartCheck& At(std::string_view fullPath, std::string_view what) {
        const Node* n = InScene(fullPath);
        return Note(From::Root, fullPath, what, n && n->GetComponent<T>());
    }
    // A T on any node of the scene.
    template <class T>
    PartCheck& Somewhere(std::string_view what) {
        return Note(From::Anywhere, "", what,
                    AnyNodeInScene([](const Node& n) { return n.GetComponent<T>() != nullptr; }));
    }

    const std::vector<Part>& parts() const { return parts_; }
    // The parts not found, for a message; empty when all are there.
    std::string Missing() const;

private:
    PartCheck& Note(From from, std::string_view path, std::string_view what, bool found);
    static const Node* InScene(std::string_view fullPath);
    static bool AnyNodeInScene(bool (*has)(const Node&));

    const Node& owner_;
    std::vector<Part> parts_;
};

}  // namespace engine
