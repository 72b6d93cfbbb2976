#include "engine/ui/BackTarget.h"

#include "engine/core/Log.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

// Depth first in draw order: the last target found is drawn on top of the others.
void FindLast(Node& n, BackTarget*& last) {
    if (!n.activeSelf() || n.destroyed()) return;
    if (auto* target = n.GetComponent<BackTarget>(); target) last = target;
    for (const auto& child : n.children()) FindLast(*child, last);
}

}  // namespace

BackTarget* BackTarget::Topmost() {
    BackTarget* last = nullptr;
    // The interface is drawn over the world.
    for (Space space : {Space::World, Space::UI})
        for (const auto& root : SceneManager::Get().roots())
            if (root->space == space) FindLast(*root, last);
    return last;
}

bool BackTarget::PressTopmost() {
    BackTarget* target = Topmost();
    if (!target) return false;
    target->Press();
    return true;
}

void BackTarget::Configure(const LayoutAttributes& attributes) { button_ = attributes.Get("button"); }

void BackTarget::Press() {
    if (action_) {
        // Copy: the action may close the dialog that holds this target.
        const Action action = action_;
        action();
        return;
    }
    Node* control = button_.empty() ? &node() : node().Find(button_);
    auto* button = control ? control->GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Error("the back key's control " + node().Path() + "/" + button_ + " is not a button");
        return;
    }
    button->Click();
}

}  // namespace engine
