/*
 * Walks the scene tree from each root, parents before children, and writes one JSON line for each
 * node that shows something or takes the pointer. The output string and the `first` flag are
 * handed down by reference through the whole walk, which puts commas only between entries, even
 * across roots.
 */
#include "app/SceneDump.h"

#include <cstdio>

#include "engine/core/JsonText.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Label.h"

namespace {

std::string Number(float v) {
    char buf[32];
    // Negative zero equals 0 too, so it prints as "0" and not "-0".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v) == 0 ? 0.0 : static_cast<double>(v));
    return buf;
}

bool Listed(const engine::Node& n) {
    for (const auto& c : n.components())
        if (c->ShowsSomething() || c->TakesPointer()) return true;
    return false;
}

void Visit(const engine::Node& n, const std::string& path, std::string& out, bool& first) {
    // Returning here leaves out the whole subtree, as children of an inactive node are not active
    // in the hierarchy.
    if (!n.activeSelf() || n.destroyed()) return;
    if (Listed(n)) {
        const engine::Rect r = engine::Screen::ScreenRect(n);
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"path\": " + engine::JsonQuote(path) + ", \"rect\": [" + Number(r.x) + ", " + Number(r.y) + ", " +
               Number(r.w) + ", " + Number(r.h) + "]";
        if (const auto* label = n.GetComponent<engine::Label>()) out += ", \"text\": " + engine::JsonQuote(label->text);
        out += "}";
    }
    // Children are visited even when the node itself is not listed, so a plain container still
    // appears in their paths.
    for (const auto& child : n.children()) Visit(*child, path + "/" + child->name(), out, first);
}

}  // namespace

std::string DumpScene() {
    const auto& scenes = engine::SceneManager::Get();
    std::string out = "{\"scene\": " + std::to_string(scenes.currentScene()) + ", \"nodes\": [";
    bool first = true;
    for (const auto& root : scenes.roots()) Visit(*root, root->name(), out, first);
    return out + "\n]}\n";
}
