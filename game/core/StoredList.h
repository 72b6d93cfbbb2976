#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text form of the integer lists in the preference store: values joined by "," with no
// spaces and no trailing comma.
class StoredList {
public:
    // The pieces between the commas; empty pieces (",," or a trailing ",") are left out.
    static std::vector<std::string> Pieces(std::string_view text);
    static std::string Join(const std::vector<int>& values);
};
