#pragma once
#include "game/core/AndroidToolsObject.h"

namespace TkFramework {

// The tools class of a desktop build: toasts and vibration go to the engine's device services.
class AndroidToolsDesktop : public AndroidToolsObject {
public:
    void Call(const std::string& method, const std::vector<Value>& args) override;
};

}  // namespace TkFramework
