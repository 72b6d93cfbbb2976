#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// The roots of the running scene plus the persistent roots, scene switching by index at the
// end of the frame, and deferred destruction.
class SceneManager {
public:
    static SceneManager& Get();

    Node& CreateRoot(std::string name, Space space = Space::World);
    Node& AddRoot(std::unique_ptr<Node> root);
    std::unique_ptr<Node> TakeRoot(Node& root);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    void MakePersistent(Node& node);  // reparents to the top level when needed

    using Builder = std::function<bool(int index)>;  // false: the scene could not be built
    void RegisterScene(int index, Builder builder);
    void LoadScene(int index);  // takes effect at the end of this frame
    bool LoadSceneNow(int index);
    // A switch to a scene that cannot be built goes to this scene instead, never to an empty
    // screen. When that fails too (or there is none), the game cannot go on: it is stuck
    // and asks the frame loop to quit.
    void SetFallbackScene(int index) { fallback_ = index; }
    bool stuck() const { return stuck_; }
    int currentScene() const { return current_; }
    bool switchPending() const { return pending_ >= 0; }

    void DestroyLater(Node& node);
    void EndOfFrame();
    void Clear();  // every root, persistent ones too (tests, shutdown)

    // First active node whose full path ends with `suffix` (in tree order).
    Node* FindActiveBySuffix(std::string_view suffix) const;
    Node* Find(std::string_view fullPath) const;  // "Root/a/b"

private:
    void DestroyPending();
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Node*> doomed_;
    std::map<int, Builder> builders_;
    int current_ = -1;
    int pending_ = -1;
    int fallback_ = -1;
    bool stuck_ = false;
};

}  // namespace engine
