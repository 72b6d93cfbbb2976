#pragma once

namespace engine {

// While it lives, the platform's sound library writes none of its own error lines: a
// machine without a sound card is told in one line of ours, not in the library's many.
class QuietSoundLibrary {
public:
    QuietSoundLibrary();
    ~QuietSoundLibrary();
    QuietSoundLibrary(const QuietSoundLibrary&) = delete;
    QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;
};

}  // namespace engine
