#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/AndroidToolsObject.h"

namespace TkFramework {

// The bridge to the device's tools class, through which the game shows toasts and makes
// the phone vibrate. A call the device cannot take is logged and otherwise ignored: a
// missing toast or vibration must never stop the game.
class AndroidTools {
public:
    AndroidTools();  // the tools class of this build
    explicit AndroidTools(std::unique_ptr<AndroidToolsObject> device);

    // The one bridge of the process.
    static AndroidTools& Instance();

    std::unique_ptr<AndroidToolsObject> javaObject;

    void ShowToast(const std::string& msg);
    void Shake(int time);
    void CallAndroid(const std::string& method,
                     const std::optional<std::vector<AndroidToolsObject::Value>>& data = std::nullopt);
};

}  // namespace TkFramework
