/*
 * Keeps two tables by name, component factories and handler binders, which registration fills and
 * layouts use. Both are function-local statics made at first use, so registering works even during
 * another file's static initialization.
 */
#include "engine/layout/LayoutRegistry.h"

#include "engine/scene/Node.h"
#include "engine/ui/BackTarget.h"

namespace engine {

std::map<std::string, LayoutRegistry::Factory, std::less<>>& LayoutRegistry::Components() {
    // The engine's own components are known from the start, to every screen's layouts.
    static std::map<std::string, Factory, std::less<>> components{
        {"BackTarget", [] { return std::make_unique<BackTarget>(); }}};
    return components;
}

// One name can hold several binders, for instance when two component types register a handler
// under it.
std::map<std::string, std::vector<LayoutRegistry::Binder>, std::less<>>& LayoutRegistry::Handlers() {
    static std::map<std::string, std::vector<Binder>, std::less<>> handlers;
    return handlers;
}

std::unique_ptr<Component> LayoutRegistry::Create(std::string_view type) {
    auto it = Components().find(type);
    return it == Components().end() ? nullptr : it->second();
}

bool LayoutRegistry::HasComponent(std::string_view type) { return Components().find(type) != Components().end(); }

bool LayoutRegistry::HasHandler(std::string_view name) { return Handlers().find(name) != Handlers().end(); }

bool LayoutRegistry::Invoke(std::string_view name, Node& target, float value) {
    auto it = Handlers().find(name);
    if (it == Handlers().end()) return false;
    // Components form the outer loop, so the target's first component that fits wins, whatever the
    // order of registration. Returning at once means that one handler runs per call.
    for (const auto& c : target.components())
        for (const auto& bind : it->second)
            if (bind(*c, value)) return true;
    return false;
}

}  // namespace engine
