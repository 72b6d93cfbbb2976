#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/Bitmap.h"

namespace engine {

// Packed resources by path under the assets folder, without extension:
// "Textures/Animals/animal_001", "Config/Config_Texture", "audio/draw".
// A missing resource is a logged error and an empty result.
struct Resources {
    static std::optional<std::string> LoadText(std::string_view path);
    static std::shared_ptr<Bitmap> LoadBitmap(std::string_view path);
    // Decodes those of `paths` not decoded yet side by side (on the shared thread pool), for
    // LoadBitmap to find, with `alongside` (other work of the moment, or null) as one more
    // part beside them. A file that cannot be decoded is logged here, and the next LoadBitmap
    // of it gives null without trying it again; a missing one is left to LoadBitmap.
    static void DecodeAhead(const std::vector<std::string>& paths, const std::function<void()>& alongside = nullptr);
    // Whether LoadBitmap has a file to decode (or has it decoded already), without decoding;
    // a missing one is logged as LoadBitmap logs it.
    static bool HasBitmap(std::string_view path);
    // Resource paths (without extension) of the files directly in a folder, sorted.
    static std::vector<std::string> List(std::string_view folder);
    // The file behind a resource path, trying the extensions in order.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        std::initializer_list<const char*> extensions);
    static void ClearCache();
};

}  // namespace engine
