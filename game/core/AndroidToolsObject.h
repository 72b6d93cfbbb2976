#pragma once
#include <string>
#include <variant>
#include <vector>

namespace TkFramework {

// The device side of the tools bridge: an object whose methods are called by name, as the
// phone's tools class is. A method it does not have throws.
class AndroidToolsObject {
public:
    using Value = std::variant<int, std::string>;
    virtual ~AndroidToolsObject() = default;
    virtual void Call(const std::string& method, const std::vector<Value>& args) = 0;
};

}  // namespace TkFramework
