/*
 * Owns the root nodes, switches scenes by index and frees nodes late. LoadScene and DestroyLater
 * only record a request; EndOfFrame first frees the doomed nodes, then carries out the pending
 * switch. LoadSceneNow does the switch itself: it clears out the roots that are not persistent,
 * then runs the builder registered for the index. The two lookups walk the same root list by path.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

SceneManager& SceneManager::Get() {
    static SceneManager manager;
    return manager;
}

Node& SceneManager::CreateRoot(std::string name, Space space) {
    auto root = std::make_unique<Node>(std::move(name));
    root->space = space;
    return AddRoot(std::move(root));
}

// The reference is taken before the move, which leaves `root` null. The node itself stays where it
// is on the heap, so the reference holds even when roots_ grows.
Node& SceneManager::AddRoot(std::unique_ptr<Node> root) {
    Node& ref = *root;
    Node::TreeChanged();
    roots_.push_back(std::move(root));
    ref.RefreshActivity();
    return ref;
}

// Ownership goes to the caller, and dropping the result deletes the tree. Returns nullptr for a
// node that is not a root.
std::unique_ptr<Node> SceneManager::TakeRoot(Node& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto taken = std::move(*it);
    Node::TreeChanged();
    roots_.erase(it);
    return taken;
}

// LoadSceneNow tests the flag on roots only, so a nested node must become a root to survive. Its
// world position is read while the parent still counts and then becomes its local position.
void SceneManager::MakePersistent(Node& node) {
    if (node.parent()) {
        const Vec2 world = node.WorldPosition();
        auto self = node.DetachFromParent();
        self->SetLocalPosition(world);
        AddRoot(std::move(self));
    }
    node.persistent = true;
}

void SceneManager::RegisterScene(int index, Builder builder) { builders_[index] = std::move(builder); }

// The last call before the end of the frame wins.
void SceneManager::LoadScene(int index) { pending_ = index; }

bool SceneManager::LoadSceneNow(int index) {
    // Cleared before the builder runs, so a switch that the builder itself asks for stays pending.
    pending_ = -1;
    auto it = builders_.find(index);
    // An unknown index returns before anything is destroyed; a builder that fails does so with the
    // old scene already gone.
    if (it == builders_.end()) {
        Log::Error("no scene with index " + std::to_string(index));
        return false;
    }
    // The old scene goes first, whole, before the new one builds.
    for (auto& r : roots_)
        if (!r->persistent) r->Destroy();
    DestroyPending();
    current_ = index;
    // A press the old scene was following ends with it.
    EventSystem::Get().Reset();
    return it->second(index);
}

void SceneManager::DestroyLater(Node& node) { doomed_.push_back(&node); }

void SceneManager::DestroyPending() {
    // Deleting a node may doom others, so each round works on a swapped-out batch and the loop
    // runs until nothing new arrives.
    while (!doomed_.empty()) {
        std::vector<Node*> batch;
        batch.swap(doomed_);
        // A node under a doomed ancestor goes with that ancestor.
        std::vector<Node*> tops;
        // If A and its child B are both doomed, only A is kept here: B is deleted with it and must
        // not be touched afterwards. A node queued twice is also taken once.
        for (Node* n : batch) {
            bool underDoomed = false;
            for (Node* p = n->parent(); p; p = p->parent())
                if (p->destroyed()) underDoomed = true;
            if (!underDoomed && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
        }
        for (Node* n : tops) {
            if (n->parent()) n->DetachFromParent();
            else TakeRoot(*n);
        }
    }
}

void SceneManager::EndOfFrame() {
    DestroyPending();
    if (pending_ < 0) return;
    const int wanted = pending_;
    // The new scene starts with no finger down: a quick second tap must not reach it.
    Input::StartFresh();
    if (LoadSceneNow(wanted)) return;
    // A fallback equal to the scene that just failed is not tried again.
    if (fallback_ >= 0 && fallback_ != wanted) {
        Log::Error("scene " + std::to_string(wanted) + " cannot be shown; going to scene " + std::to_string(fallback_));
        if (LoadSceneNow(fallback_)) return;
    }
    Log::Error("no scene can be shown; the game stops");
    stuck_ = true;
    FrameLoop::RequestQuit();
}

// Registered builders and the fallback index are kept.
void SceneManager::Clear() {
    for (auto& r : roots_) r->Destroy();
    DestroyPending();
    roots_.clear();
    current_ = -1;
    pending_ = -1;
    stuck_ = false;
}

namespace {

// Matches whole names only: "PlayButton" fits "Menu/PlayButton", but "Button" does not, as the
// character before it is not a slash.
bool EndsWithPath(const std::string& full, std::string_view suffix) {
    if (suffix.size() > full.size()) return false;
    if (full.compare(full.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    return full.size() == suffix.size() || full[full.size() - suffix.size() - 1] == '/';
}

// An inactive or destroyed node hides its whole subtree, so checking activeSelf at each level is
// enough.
Node* SearchSuffix(Node& n, std::string_view suffix) {
    if (!n.activeSelf() || n.destroyed()) return nullptr;
    if (EndsWithPath(n.Path(), suffix)) return &n;
    for (const auto& c : n.children())
        if (Node* hit = SearchSuffix(*c, suffix)) return hit;
    return nullptr;
}

}  // namespace

Node* SceneManager::FindActiveBySuffix(std::string_view suffix) const {
    // UI first: a tap on a path should reach what the player sees on top.
    for (Space space : {Space::UI, Space::World})
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
            if ((*it)->space == space)
                if (Node* hit = SearchSuffix(**it, suffix)) return hit;
    return nullptr;
}

// "Root/a/b" looks up "a/b" under the first root named "Root"; a later root of the same name is
// not searched.
Node* SceneManager::Find(std::string_view fullPath) const {
    const size_t slash = fullPath.find('/');
    const std::string_view rootName = fullPath.substr(0, slash);
    for (const auto& r : roots_)
        if (r->name() == rootName)
            return slash == std::string_view::npos ? r.get() : r->Find(fullPath.substr(slash + 1));
    return nullptr;
}

}  // namespace engine
