#pragma once
#include <string>

// A component that takes messages by name from outside the game (the Android activity).
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // false when it has no handler of that name
    virtual bool ReceiveMessage(const std::string& method) = 0;
};
