#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Maps the names layouts use to code: component types and the handlers that controls call.
class LayoutRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Calls the handler on `c` when it is of the right type; false otherwise.
    using Binder = std::function<bool(Component& c, float value)>;

    template <class T>
    static void RegisterComponent(const std::string& name) {
        Components()[name] = [] { return std::make_unique<T>(); };
    }
    template <class T>
    static void RegisterHandler(const std::string& name, void (T::*handler)()) {
        Handlers()[name].push_back([handler](Component& c, float) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*handler)();
            return t != nullptr;
        });
    }
    template <class T>
    static void RegisterHandler(const std::string& name, void (T::*handler)(float)) {
        Handlers()[name].push_back([handler](Component& c, float v) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*handler)(v);
            return t != nullptr;
        });
    }

    // A whole-number argument comes from a button's `arg`.
    template <class T>
    static void RegisterHandler(const std::string& name, void (T::*handler)(int)) {
        Handlers()[name].push_back([handler](Component& c, float v) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*handler)(static_cast<int>(v));
            return t != nullptr;
        });
    }

    static std::unique_ptr<Component> Create(std::string_view type);  // nullptr when unknown
    static bool HasComponent(std::string_view type);
    static bool HasHandler(std::string_view name);
    // Runs the named handler on the first component of `target` that has it.
    static bool Invoke(std::string_view name, Node& target, float value = 0);

private:
    static std::map<std::string, Factory, std::less<>>& Components();
    static std::map<std::string, std::vector<Binder>, std::less<>>& Handlers();
};

}  // namespace engine
