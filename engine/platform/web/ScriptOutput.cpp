#include "engine/platform/ScriptOutput.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {

void ScriptOutput::Dumped(const std::filesystem::path& file, std::string_view text) {
    // JSON keeps its line breaks only between values, so they may become blanks.
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::printf("dump %s %s\n", file.c_str(), line.c_str());
    std::fflush(stdout);
}

}  // namespace engine
