#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

// Where a root's subtree lives: the interface canvas (1 unit = 1 logical pixel, origin at the
// screen centre) or the world seen by the orthographic camera (100 pixels per unit).
enum class Space { World, UI };

// A named element of a scene: ordered children (sibling order is draw and hit order),
// local position and scale, a size with a pivot for its bounds, an active flag, a tag and
// components. A parent owns its children.
class Node {
    // First and side by side: what the renderer reads of every node in every frame, thousands
    // of cells of a board among them, so that a node costs it as few cache lines as may be.
    bool active_ = true;
    bool destroyed_ = false;
    bool draws_ = false;  // one of its components is an image or a label

public:
    bool clipsChildren = false;  // children are drawn and hit only inside this node's bounds
    // Everything its subtree draws lies inside this node's bounds, so that off screen the
    // renderer skips the subtree whole (a board cell among thousands). Whoever puts something
    // larger under the node clears it for as long as that stays.
    bool contained = false;
    // Below this node a still screen's signature is reused: the renderer walks the subtree
    // again only after a change to the tree, to a node's place, scale, size or pivot, a
    // tween's step or DrawnValuesChanged (a board of 65536 cells, which a still screen would
    // otherwise walk sixty times a second). Whoever writes a component's drawn values (a
    // colour, a text) or `contained` anywhere below such a node calls DrawnValuesChanged.
    bool cachesSignature = false;

private:
    Vec2 localPosition_;
    Vec2 localScale_{1, 1};
    Vec2 size_;
    Vec2 pivot_{0.5f, 0.5f};
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag;
    Space space = Space::World;  // read on roots
    bool persistent = false;     // read on roots: survives scene switches

    // --- hierarchy
    Node* parent() const { return parent_; }
    Node& root();
    const Node& root() const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Room for that many children: a layout's node holds its children's list next to itself.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    Node& CreateChild(std::string name);
    Node& AddChild(std::unique_ptr<Node> child);
    std::unique_ptr<Node> DetachFromParent();
    void SetParent(Node& newParent, bool keepWorldPosition = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // "a/b/c" walks child names from here
    Node* Find(std::string_view path) const;
    std::string Path() const;  // from the root, root's name first

    // --- activity
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- transform (local values relative to the parent)
    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) { Change(localPosition_, p); }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { Change(localScale_, s); }
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    Vec2 WorldScale() const;
    Vec2 size() const { return size_; }  // local units
    void SetSize(Vec2 s) { Change(size_, s); }
    Vec2 pivot() const { return pivot_; }  // 0..1 within size, (0.5, 0.5) the centre
    void SetPivot(Vec2 p) { Change(pivot_, p); }
    // Bounds in the root's space (world units or canvas pixels).
    Rect WorldRect() const;

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether any of them is drawn: the renderer looks at no other node's components.
    bool drawsComponents() const { return draws_; }

    // Removed at the end of the frame, so code running now may still touch it.
    void Destroy();
    bool destroyed() const { return destroyed_; }

    // Runs hooks after the active state of this subtree may have changed (engine use).
    void RefreshComponent(Component& c);
    void RefreshActivity();

    // --- the shape of the scene (engine use)
    // New whenever a node anywhere is added, removed, moved in the tree, shown, hidden,
    // destroyed or given a component: what the frame loop lists to update stays valid until
    // it changes.
    static std::uint64_t treeVersion() { return treeVersion_; }
    static void TreeChanged() { ++treeVersion_; }
    // New whenever a node's place, scale, size or pivot changes, a tween steps, or whoever
    // wrote a value drawn below a node that caches its signature says so: with treeVersion,
    // what tells such a node's signature is still good. Not every change on screen: a
    // component's values are written directly from everywhere, and only the owners of a
    // subtree that caches its signature report theirs.
    static std::uint64_t drawnVersion() { return drawnVersion_; }
    static void DrawnValuesChanged() { ++drawnVersion_; }

private:
    void Adopt(std::unique_ptr<Node> child, size_t index);
    void DestroyComponents();
    bool ParentChainActive() const;

    static void Change(Vec2& value, Vec2 to) {
        if (value == to) return;
        value = to;
        DrawnValuesChanged();
    }

    static inline std::uint64_t treeVersion_ = 0;
    static inline std::uint64_t drawnVersion_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
};

}  // namespace engine
