/*
 * Turns a layout file into live nodes in two stages: parsing, whose result stays in a process-wide
 * cache keyed by path, and building, which runs anew on every call. New nodes join the scene
 * first, are then checked by the builder that made them, and get their active state only when the
 * checks pass; otherwise they are destroyed again. Failures are logged and kept as the last error,
 * which a later success does not clear.
 */
#include "engine/layout/Layouts.h"

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutParser.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

std::map<std::string, std::vector<NodeLayout>, std::less<>>& Cache() {
    static std::map<std::string, std::vector<NodeLayout>, std::less<>> cache;
    return cache;
}

std::string& LastError() {
    static std::string error;
    return error;
}

// The pointer stays valid while other layouts are added, since a std::map does not move its
// entries, but ClearCache ends it. A failed parse is not cached, so the next call parses the file
// again.
const std::vector<NodeLayout>* Parsed(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    std::string error;
    auto parsed = LayoutParser::Parse(path, error);
    if (!parsed) {
        LastError() = error;
        Log::Error("layout failed: " + error);
        return nullptr;
    }
    return &cache.emplace(path, std::move(*parsed)).first->second;
}

bool Reject(const std::string& error) {
    LastError() = error;
    Log::Error("layout failed: " + error);
    return false;
}

}  // namespace

bool Layouts::LoadScene(const std::string& resourcePath) {
    const auto* layouts = Parsed(resourcePath);
    if (!layouts) return false;
    LayoutBuilder builder;
    std::vector<Node*> built;
    for (const NodeLayout& layout : *layouts)
        built.push_back(&SceneManager::Get().AddRoot(builder.Build(layout, true)));
    std::string error;
    // One builder made all the roots, so its checks wait until the last of them is built.
    if (!builder.CheckBindings(error) || !builder.CheckParts(error)) {
        for (Node* n : built) n->Destroy();
        return Reject(error);
    }
    for (size_t i = 0; i < built.size(); ++i) built[i]->SetActive((*layouts)[i].attributes.GetBool("active", true));
    return true;
}

Node* Layouts::Instantiate(const std::string& resourcePath, Node* parent) {
    const auto* layouts = Parsed(resourcePath);
    if (!layouts) return nullptr;
    if (layouts->size() != 1) {
        Reject(resourcePath + ".xml: a template must have exactly one top node");
        return nullptr;
    }
    LayoutBuilder builder;
    auto node = builder.Build(layouts->front(), parent == nullptr);
    Node& placed = parent ? parent->AddChild(std::move(node)) : SceneManager::Get().AddRoot(std::move(node));
    std::string error;
    if (!builder.CheckBindings(error) || !builder.CheckParts(error)) {
        placed.Destroy();
        Reject(error);
        return nullptr;
    }
    placed.SetActive(layouts->front().attributes.GetBool("active", true));
    return &placed;
}

void Layouts::ClearCache() { Cache().clear(); }

const std::string& Layouts::lastError() { return LastError(); }

}  // namespace engine
