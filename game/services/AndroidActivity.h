#pragma once
#include <string>
#include <variant>

// The game's Android activity as the facade reaches it: methods called by name. On desktop
// this is a stand-in whose answers come from the environment, read at each call:
//   QOPLAY_ACTIVITY_ADS=1|0      isShowAdButton (default 1)
//   QOPLAY_ACTIVITY_SHARE=1|0    isOpenShare (default 1)
//   QOPLAY_ACTIVITY_VIDEO=success|failed|none  how showRewardVideoAd ends (default success)
// A video result is delivered by name to the root node named RECEIVER in a later frame, as the
// real activity sends it through the engine. Every call is logged "activity: METHOD ARG".
class AndroidActivity {
public:
    using Argument = std::variant<std::monostate, int, std::string>;

    static constexpr const char* RECEIVER = "SDKManager";

    // nullptr when the engine has no current activity.
    static AndroidActivity* Current();

    // Throw std::runtime_error for a method the activity does not have.
    bool CallBool(const std::string& method);
    void Call(const std::string& method, const Argument& argument = {});

private:
    static void DeliverLater(const std::string& message);
};
