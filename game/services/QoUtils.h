#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qoplay {

// Marshalling shared by the binding's classes.
class QoUtils {
public:
    static constexpr const char* QOPLAY_LIB = "qoplay";
    // Buffer sizes of the library's text results.
    static constexpr int TEXT_SIZE = 256;
    static constexpr int USER_ID_SIZE = 1024;

    // A text result: the library fills a buffer of `size` bytes with a NUL-terminated text.
    static std::string ReadText(int size, const std::function<void(char* buffer, int size)>& fill);

    // Runs game code called back from the library. No error may unwind into the library's
    // C frames, so one is logged and stops here.
    static void Guard(std::string_view where, const std::function<void()>& body) noexcept;
};

}  // namespace qoplay
