/*
 * Decodes UTF-8 in one forward pass, taking each sequence's length from its lead byte.
 */
#include "engine/render/Utf8.h"

namespace engine {

std::vector<char32_t> Utf8::Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // The mask leaves the lead's payload bits, 0x1F, 0x0F or 0x07: C3 A9 gives 3, then 3 << 6
        // | 0x29 = 0xE9.
        char32_t cp = extra <= 0 ? lead : lead & (0x3F >> extra);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // A failure skips one byte only, so an intact character after a cut-off sequence still
        // decodes.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

}  // namespace engine
