#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace QoFramework {

// The kinds of value a table cell can hold.
template <class T>
concept ConfigValue = std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string>;

// One column of a table: the attribute name and the record member it fills. A record type
// lists its columns in declaration order through a static Fields() returning a tuple of these.
template <class Record, ConfigValue T>
struct ConfigField {
    const char* name;
    T Record::*member;
};

}  // namespace QoFramework
