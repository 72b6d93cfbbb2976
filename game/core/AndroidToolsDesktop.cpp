/*
 * Carries out tools calls by name: a toast's text and a vibration's number go to the engine's
 * device services, while an unknown name or unfitting argument throws std::invalid_argument.
 */
#include "game/core/AndroidToolsDesktop.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace TkFramework {
namespace {

template <class T>
const T& Argument(const std::string& method, const std::vector<AndroidToolsObject::Value>& args) {
    // The count is tested first, so args[0] is never read from an empty list. Nothing is
    // converted: "Shake" with the string "5" throws.
    if (args.size() != 1 || !std::holds_alternative<T>(args[0]))
        throw std::invalid_argument(method + " takes exactly one argument of its own kind");
    return std::get<T>(args[0]);
}

}  // namespace

void AndroidToolsDesktop::Call(const std::string& method, const std::vector<Value>& args) {
    // Nothing to set up on a desktop; the line shows when the bridge started.
    if (method == "OnInit") return engine::Log::Info("device tools: OnInit");
    if (method == "ShowToast") return engine::Device::Toast(Argument<std::string>(method, args));
    if (method == "Shake") return engine::Device::Vibrate(Argument<int>(method, args));
    throw std::invalid_argument("the tools class has no method " + method);
}

}  // namespace TkFramework
