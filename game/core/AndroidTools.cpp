/*
 * Forwards calls by method name to a device object, the desktop one by default. OnInit, toasts and
 * shakes all pass through CallAndroid, which logs a std::exception instead of letting it reach the
 * game.
 */
#include "game/core/AndroidTools.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/core/AndroidToolsDesktop.h"

namespace TkFramework {

AndroidTools::AndroidTools() : AndroidTools(std::make_unique<AndroidToolsDesktop>()) {}

AndroidTools::AndroidTools(std::unique_ptr<AndroidToolsObject> device) : javaObject(std::move(device)) {
    CallAndroid("OnInit");
}

AndroidTools& AndroidTools::Instance() {
    // Built on the first call, which therefore also sends OnInit.
    static AndroidTools bridge;
    return bridge;
}

void AndroidTools::ShowToast(const std::string& msg) {
    CallAndroid("ShowToast", std::vector<AndroidToolsObject::Value>{msg});
}

void AndroidTools::Shake(int time) { CallAndroid("Shake", std::vector<AndroidToolsObject::Value>{time}); }

void AndroidTools::CallAndroid(const std::string& method,
                               const std::optional<std::vector<AndroidToolsObject::Value>>& data) {
    try {
        // Absent data reaches the device as an empty argument list.
        javaObject->Call(method, data.value_or(std::vector<AndroidToolsObject::Value>{}));
    } catch (const std::exception& e) {
        engine::Log::Error("device call " + method + " failed: " + e.what());
    }
}

}  // namespace TkFramework
