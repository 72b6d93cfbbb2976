#pragma once
#include <string_view>

namespace standin {

// What the stand-in SDK was asked to do, one line each: appended to the file named by
// QOPLAY_JOURNAL (tests read it), or else printed to stderr so a desktop player sees toasts.
class Journal {
public:
    static void Write(std::string_view line);
};

}  // namespace standin
