/*
 * Gathers findings on what a component needs and turns the failed ones into one message. The
 * checks search the built scene and record a result through Note, found or not; Missing later
 * reads that list, so nothing stops at the first gap.
 */
#include "engine/scene/PartCheck.h"

#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// A destroyed node hides its whole subtree, whatever its descendants carry.
bool AnyBelow(const Node& n, bool (*has)(const Node&)) {
    if (n.destroyed()) return false;
    if (has(n)) return true;
    for (const auto& child : n.children())
        if (AnyBelow(*child, has)) return true;
    return false;
}

}  // namespace

PartCheck& PartCheck::Note(From from, std::string_view path, std::string_view what, bool found) {
    parts_.push_back({from, std::string(path), std::string(what), found});
    return *this;
}

const Node* PartCheck::InScene(std::string_view fullPath) {
    const Node* n = SceneManager::Get().Find(fullPath);
    return n && !n->destroyed() ? n : nullptr;
}

bool PartCheck::AnyNodeInScene(bool (*has)(const Node&)) {
    for (const auto& root : SceneManager::Get().roots())
        if (AnyBelow(*root, has)) return true;
    return false;
}

std::string PartCheck::Missing() const {
    std::string missing;
    for (const Part& p : parts_) {
        if (p.found) continue;
        if (!missing.empty()) missing += ", ";
        if (p.from == From::Anywhere) {
            missing += p.what + " somewhere in the scene";
            continue;
        }
        // A missing Label at "down/btn" below the owner reads "down/btn (Label)"; with an empty
        // path it reads "its own node (Label)".
        missing += p.from == From::Root ? "the node " + p.path : p.path.empty() ? "its own node" : p.path;
        if (!p.what.empty()) missing += " (" + p.what + ")";
    }
    return missing;
}

}  // namespace engine
