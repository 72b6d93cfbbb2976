#pragma once
#include <string_view>

namespace standin {

// What the stand-in SDK was asked to do, one line each: printed to stderr so a desktop player
// sees toasts and ads, and appended to the file named by QOPLAY_JOURNAL so tests can read it.
class Journal {
public:
    static void Write(std::string_view line);
};

}  // namespace standin
