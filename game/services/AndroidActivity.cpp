/*
 * Answers activity calls by matching the method name and, in Call, the type of the argument too.
 * Calls are logged first, so even one that then throws leaves a trace. Most accepted calls do
 * nothing more, while a rewarded video posts its result to the frame loop, from where it reaches
 * the receiver node by name.
 */
#include "game/services/AndroidActivity.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/services/MessageReceiver.h"

namespace {

// An empty variable counts as unset and gives the fallback.
std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Only the exact text "0" turns a flag off: unset, empty or "false" all give true.
bool Flag(const char* name) { return Setting(name, "1") != "0"; }

std::string Describe(const AndroidActivity::Argument& argument) {
    if (const int* number = std::get_if<int>(&argument)) return " " + std::to_string(*number);
    if (const std::string* text = std::get_if<std::string>(&argument)) return " " + *text;
    return "";
}

std::runtime_error NoSuchMethod(const std::string& method) {
    return std::runtime_error("activity has no method " + method);
}

}  // namespace

AndroidActivity* AndroidActivity::Current() {
    static AndroidActivity current;
    return &current;
}

bool AndroidActivity::CallBool(const std::string& method) {
    engine::Log::Info("activity: " + method);
    if (method == "isShowAdButton") return Flag("QOPLAY_ACTIVITY_ADS");
    if (method == "isOpenShare") return Flag("QOPLAY_ACTIVITY_SHARE");
    throw NoSuchMethod(method);
}

void AndroidActivity::Call(const std::string& method, const Argument& argument) {
    engine::Log::Info("activity: " + method + Describe(argument));
    if (method == "showRewardVideoAd" && std::holds_alternative<int>(argument)) {
        // Any value other than success or failed sends no message, so the caller must cope with a
        // video that never reports back.
        const std::string end = Setting("QOPLAY_ACTIVITY_VIDEO", "success");
        if (end == "success") DeliverLater("OnShowVideoSuccessed");
        if (end == "failed") DeliverLater("OnShowVideoFailed");
        return;
    }
    if (method == "showInterstitialAd" && std::holds_alternative<int>(argument)) return;
    if (method == "showBannerAd" && std::holds_alternative<std::string>(argument)) return;
    if ((method == "closeBannerAd" || method == "quit") && std::holds_alternative<std::monostate>(argument)) return;
    // A known name with the wrong argument type also lands here, such as showBannerAd with a
    // number, so the text includes the argument.
    throw NoSuchMethod(method + Describe(argument));
}

void AndroidActivity::DeliverLater(const std::string& message) {
    // The message is captured by value because the callback outlives this call. The node is looked
    // up when the callback runs, so a scene change in between is respected.
    engine::FrameLoop::Post([message] {
        engine::Node* node = engine::SceneManager::Get().Find(RECEIVER);
        auto* target = node ? node->GetComponent<MessageReceiver>() : nullptr;
        if (!target || !target->ReceiveMessage(message))
            engine::Log::Warning("activity message " + message + " found no receiver " + RECEIVER);
    });
}
