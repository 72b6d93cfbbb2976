#pragma once
#include <filesystem>
#include <functional>

namespace engine {

// Photos the player hands to the game from outside: dropped onto the desktop window (a
// phone would offer its photo picker). Whoever listens decides what a photo is good for.
class PhotoDrop {
public:
    using Listener = std::function<void(const std::filesystem::path& file)>;
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    // The platform side: a file was dropped. Logged, and ignored when nobody listens.
    static void Deliver(const std::filesystem::path& file);
};

}  // namespace engine
