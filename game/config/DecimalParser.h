#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/FloatText.h"

namespace QoFramework {

// Numbers in tables and in the preference store are written by people and by older builds:
// a stray blank or an explicit "+" must still read, anything else must be refused, never
// half-read ("12abc" is not 12).
class DecimalParser {
public:
    template <class T>
    requires std::is_arithmetic_v<T>
    static std::optional<T> Parse(std::string_view text) {
        text = Trim(text);
        if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
        if constexpr (std::is_floating_point_v<T>) {
            const auto value = engine::FloatText::Parse(text);
            if (!value) return std::nullopt;
            return static_cast<T>(*value);
        }
        T value{};
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc{} || stop != end) return std::nullopt;
        return value;
    }

private:
    static std::string_view Trim(std::string_view text) {
        constexpr std::string_view kBlanks = " \t\n\v\f\r";
        const auto first = text.find_first_not_of(kBlanks);
        if (first == std::string_view::npos) return {};
        return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    }
};

}  // namespace QoFramework
