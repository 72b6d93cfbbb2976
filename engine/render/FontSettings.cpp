/*
 * Looks for a font file on disk, the environment's choice first and then a fixed list in order,
 * and gives the first that exists or nothing.
 */
#include "engine/render/FontSettings.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::optional<std::filesystem::path> FontSettings::FindFont() {
    std::error_code ec;
    if (const char* env = std::getenv("PIXELCOLOR_FONT"); env && *env) {
        // A path that is no regular file falls through to the list below.
        if (std::filesystem::is_regular_file(env, ec)) return std::filesystem::path(env);
    }
    for (const char* candidate :
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
          "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"})
        if (std::filesystem::is_regular_file(candidate, ec)) return std::filesystem::path(candidate);
    return std::nullopt;
}

}  // namespace engine
