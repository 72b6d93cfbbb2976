/*
 * Does nothing with a finished dump, whatever its path or text.
 */
#include "engine/platform/ScriptOutput.h"

namespace engine {

void ScriptOutput::Dumped(const std::filesystem::path&, std::string_view) {}

}  // namespace engine
