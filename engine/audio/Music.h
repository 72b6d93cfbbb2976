#pragma once
#include <string_view>

namespace engine {

// The one background tune, looping.
struct Music {
    static void Play(std::string_view path, bool loop = true);  // "audio/bgm"
    static void Stop();
};

}  // namespace engine
