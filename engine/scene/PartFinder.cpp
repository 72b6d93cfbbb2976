/*
 * Looks a part up by path below a fixed node and logs what a layout lacks, using the node's full
 * path and the owner's name. The typed lookup goes through the plain Find first, so a missing node
 * and a missing component are logged as different faults.
 */
#include "engine/scene/PartFinder.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

// "engine::Label" reads as "Label": the log names what the layout should have put there.
std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the pointer releases it with std::free; on
    // failure the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace

Node* PartFinder::Find(std::string_view path) const {
    if (!from_) return nullptr;
    Node* part = from_->Find(path);
    if (!part) Log::Error("the part " + from_->Path() + "/" + std::string(path) + " of " + whose_ + " is missing");
    return part;
}

void PartFinder::LogLacking(const Node& part, const std::type_info& type) const {
    Log::Error("the part " + part.Path() + " of " + whose_ + " has no " + ShortTypeName(type));
}

}  // namespace engine
