/*
 * Deletes and looks up single files without throwing; failures come back as false.
 */
#include "engine/core/Files.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

bool Files::Delete(const std::filesystem::path& file) {
    if (!Paths::IsInsideData(file)) {
        Log::Error("refusing to delete outside the data folder: " + file.string());
        return false;
    }
    std::error_code ec;
    // A file that is already gone gives false with no error code, so nothing is logged for it.
    const bool removed = std::filesystem::remove(file, ec);
    if (ec) Log::Error("cannot delete " + file.string() + ": " + ec.message());
    return removed;
}

bool Files::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace engine
