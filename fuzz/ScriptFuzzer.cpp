// The automation script parser on any text, line by line: every line is a command with its
// numbers in range, or refused with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ScriptLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string reason;
        const auto line = ScriptLine::Parse(text.substr(0, end), reason);
        if (!line && reason.empty()) __builtin_trap();
        if (line)
            for (double n : line->numbers)
                if (!std::isfinite(n) || std::abs(n) > ScriptLine::kMostFrames) __builtin_trap();
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return 0;
}
