/*
 * Keeps the scene tree and runs component hooks as it changes. A parent owns its children and each
 * child points back through parent_, so a move detaches the owning pointer and adopts it
 * elsewhere. World values and effective activity are not stored but worked out by walking up
 * parent_. After a link or flag changes, RefreshActivity goes down the subtree and
 * RefreshComponent compares each component's flags with its node's state to choose the hooks.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/scene/TweenManager.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    TreeChanged();
    TweenManager::Get().KillTarget(this);
    // Children first, so a child's OnDestroy can still see its parent.
    children_.clear();
    DestroyComponents();
}

// live_ drops before the hook runs, so a component is not disabled twice. OnDestroy comes to every
// component, even one whose node was never active and so never awoke.
void Node::DestroyComponents() {
    for (auto& c : components_) {
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        c->OnDestroy();
    }
    components_.clear();
}

Node& Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

const Node& Node::root() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

Node& Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node& Node::AddChild(std::unique_ptr<Node> child) {
    Node& ref = *child;
    Adopt(std::move(child), children_.size());
    return ref;
}

// The parent link has to be in place before RefreshActivity, because activity is judged through
// parent_. An index past the end appends.
void Node::Adopt(std::unique_ptr<Node> child, size_t index) {
    TreeChanged();
    child->parent_ = this;
    Node& adopted = *child;
    children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())), std::move(child));
    adopted.RefreshActivity();
}

std::unique_ptr<Node> Node::DetachFromParent() {
    if (!parent_) return nullptr;
    TreeChanged();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::SetParent(Node& newParent, bool keepWorldPosition) {
    if (&newParent == parent_) return;
    // World values are read before the detach, since they are worked out through the old parent.
    const Vec2 world = WorldPosition();
    const Vec2 worldScale = WorldScale();
    std::unique_ptr<Node> self = parent_ ? DetachFromParent() : SceneManager::Get().TakeRoot(*this);
    if (!self) return;
    newParent.Adopt(std::move(self), newParent.children_.size());
    if (keepWorldPosition) {
        const Vec2 ps = newParent.WorldScale();
        // World scale 2 under a parent of scale 4 becomes local 0.5; a parent scale of 0 cannot be
        // divided out, so that axis becomes 0.
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0});
        SetWorldPosition(world);
    }
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index counts the list without this node: in A, B, C, moving A to 1 gives B, A, C. Relinking
// by hand instead of through Adopt runs no hooks. The clamp lets SetAsLastSibling pass the full
// child count.
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    TreeChanged();
    Node* p = parent_;
    auto self = DetachFromParent();
    self->parent_ = p;
    const size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, p->children_.size());
    p->children_.insert(p->children_.begin() + static_cast<long>(at), std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Each step takes the first child with the name and does not go back to try a second one of the
// same name. An empty path gives this node itself.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : n->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        n = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool Node::ParentChainActive() const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (!p->active_) return false;
    return true;
}

bool Node::activeInHierarchy() const { return active_ && ParentChainActive(); }

void Node::SetActive(bool active) {
    if (active_ == active) return;
    TreeChanged();
    active_ = active;
    RefreshActivity();
}

// Flags are set before their hooks, so a hook that causes another refresh of this component does
// not run itself again.
void Node::RefreshComponent(Component& c) {
    const bool shouldLive = !destroyed_ && activeInHierarchy();
    if (shouldLive && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (shouldLive && !c.live_) {
        c.live_ = true;
        c.OnEnable();
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        // Deactivation ends routines instead of pausing them, so one that is needed again has to
        // be started anew.
        c.StopAllRoutines();
        c.OnDisable();
    }
}

void Node::RefreshActivity() {
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) RefreshComponent(*components_[i]);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity();
}

// On an active node Awake and OnEnable run before this returns, so node_ and the list entry must
// be in place first.
void Node::Attach(std::unique_ptr<Component> component) {
    TreeChanged();
    component->node_ = this;
    draws_ = draws_ || component->AsImage() || component->AsLabel();
    components_.push_back(std::move(component));
    RefreshComponent(*components_.back());
}

Vec2 Node::WorldScale() const { return parent_ ? parent_->WorldScale().Scaled(localScale_) : localScale_; }

Vec2 Node::WorldPosition() const {
    if (!parent_) return localPosition_;
    return parent_->WorldPosition() + localPosition_.Scaled(parent_->WorldScale());
}

void Node::SetWorldPosition(Vec2 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    const Vec2 ps = parent_->WorldScale();
    // With the parent at 4 and scale 2, a target of 10 gives local 3, as 4 + 3 * 2 = 10.
    const Vec2 d = p - parent_->WorldPosition();
    SetLocalPosition({ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0});
}

Rect Node::WorldRect() const {
    const Vec2 s = WorldScale();
    const Vec2 w{size_.x * std::abs(s.x), size_.y * std::abs(s.y)};
    const Vec2 p = WorldPosition();
    return {p.x - pivot_.x * w.x, p.y - pivot_.y * w.y, w.x, w.y};
}

void Node::Destroy() {
    if (destroyed_) return;
    TreeChanged();
    destroyed_ = true;
    // With destroyed_ already set, this takes the node's own live components through OnDisable
    // now, while the node object still exists.
    RefreshActivity();
    SceneManager::Get().DestroyLater(*this);
}

}  // namespace engine
