#include "engine/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string FloatText::Shortest(float value) {
    char text[64];  // room for the widest float in fixed form (39 digits)
    if (!std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
    // The fewest significant digits that read back exactly; nine always do for a float.
    int digitsWanted = 1;
    for (; digitsWanted < 9; ++digitsWanted) {
        std::snprintf(text, sizeof text, "%.*e", digitsWanted - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    std::snprintf(text, sizeof text, "%.*e", digitsWanted - 1, static_cast<double>(value));

    // text is [-]d[.ddd]e(+|-)XX
    const std::string s = text;
    const size_t e = s.find('e');
    const bool negative = s[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(s.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char power[8];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += power;

    // A whole number in fixed form shows its exact value (123456792), not rounded digits.
    std::string fixed;
    if (exponent >= n - 1) {
        std::snprintf(text, sizeof text, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = text;
    } else if (exponent >= 0) fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    else fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;

    const std::string sign = negative ? "-" : "";
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::optional<double> FloatText::Parse(std::string_view text) {
    const std::string_view unsigned_ = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    // strtod also takes what from_chars refuses: leading blanks, a sign of its own, hexadecimal.
    if (unsigned_.empty() || !(std::isdigit(static_cast<unsigned char>(unsigned_[0])) || unsigned_[0] == '.' ||
                               unsigned_[0] == 'i' || unsigned_[0] == 'I' || unsigned_[0] == 'n' || unsigned_[0] == 'N'))
        return std::nullopt;
    if (unsigned_.size() > 1 && unsigned_[0] == '0' && (unsigned_[1] == 'x' || unsigned_[1] == 'X')) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace engine
