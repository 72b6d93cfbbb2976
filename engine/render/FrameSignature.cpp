#include "engine/render/FrameSignature.h"

#include "engine/core/StateHash.h"
#include "engine/device/ScreenEffects.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"

namespace engine {
namespace {

// Everything of a node the renderer reads, its subtree included. A node it skips (inactive,
// destroyed) adds a mark of its own, so that hiding one and showing another never cancel out.
void AddTree(const Node& node, StateHash& h) {
    if (!node.activeSelf() || node.destroyed()) {
        h.Add(std::uint64_t{0x5EED});
        return;
    }
    h.Add(node.localPosition());
    h.Add(node.localScale());
    h.Add(node.size());
    h.Add(node.pivot());
    h.Add(node.clipsChildren);
    h.Add(node.contained);
    for (const auto& c : node.components()) c->AddDrawnState(h);
    h.Add(static_cast<std::uint64_t>(node.childCount()));
    for (const auto& child : node.children()) AddTree(*child, h);
}

}  // namespace

std::uint64_t FrameSignature::OfScreen(Color background) {
    StateHash h;
    h.Add(background);
    h.Add(Screen::cameraPosition());
    h.Add(ScreenEffects::shakeOffset());
    const std::string& toast = ScreenEffects::toast();
    h.Add(std::string_view(toast));
    if (!toast.empty()) h.Add(ScreenEffects::toastFade());
    for (const auto& root : SceneManager::Get().roots()) {
        h.Add(root->space);
        AddTree(*root, h);
    }
    return h.value();
}

}  // namespace engine
