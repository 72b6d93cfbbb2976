/*
 * Turns attribute text into typed values anew at each read. A missing key gives the caller's
 * fallback, and so does text that does not parse as a number, vector or color. The two static
 * parsers write their output only on success.
 */
#include "engine/layout/LayoutAttributes.h"

#include <charconv>
#include <cstdlib>

namespace engine {

std::string LayoutAttributes::Get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

float LayoutAttributes::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    // strtof stops at the first character it cannot use, so "12px" gives 12. An end pointer still
    // at the start means that no number was read.
    const float v = std::strtof(it->second.c_str(), &end);
    return end == it->second.c_str() ? fallback : v;
}

int LayoutAttributes::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int v = fallback;
    const auto& s = it->second;
    // from_chars skips no leading space or plus sign and ignores what follows the digits: "3.7"
    // gives 3, "+3" the fallback.
    return std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc{} ? v : fallback;
}

bool LayoutAttributes::GetBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A key that is present but holds other text, such as "yes", reads as false, not as the
    // fallback.
    return it->second == "true" || it->second == "1";
}

Vec2 LayoutAttributes::GetVec2(std::string_view key, Vec2 fallback) const {
    auto it = values_.find(key);
    Vec2 v = fallback;
    return it != values_.end() && ParseVec2(it->second, v) ? v : fallback;
}

Color LayoutAttributes::GetColor(std::string_view key, Color fallback) const {
    auto it = values_.find(key);
    Color c = fallback;
    return it != values_.end() && ParseColor(it->second, c) ? c : fallback;
}

bool LayoutAttributes::ParseVec2(std::string_view text, Vec2& out) {
    const std::string s(text);
    char* end = nullptr;
    const float x = std::strtof(s.c_str(), &end);
    // The comma must follow the first number at once, while spaces after it are skipped by strtof:
    // "1, 2" parses and "1 ,2" does not.
    if (end == s.c_str() || *end != ',') return false;
    const char* second = end + 1;
    const float y = std::strtof(second, &end);
    if (end == second) return false;
    out = {x, y};
    return true;
}

bool LayoutAttributes::ParseColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    unsigned bytes[4] = {0, 0, 0, 255};
    // Seven characters take i from 0 to 2 and nine take it to 3, so "#FF8000" gives 255, 128, 0
    // and keeps the preset alpha of 255.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const auto part = text.substr(1 + i * 2, 2);
        if (std::from_chars(part.data(), part.data() + 2, bytes[i], 16).ec != std::errc{}) return false;
    }
    out = Color::FromBytes(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                           static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
    return true;
}

}  // namespace engine
