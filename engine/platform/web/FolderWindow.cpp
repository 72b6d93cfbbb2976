#include "engine/platform/FolderWindow.h"

namespace engine {

// A page has no file manager to open.
bool FolderWindow::Open(const std::filesystem::path&) { return false; }

}  // namespace engine
