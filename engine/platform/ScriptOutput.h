#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// A scene dump an automation script wrote, for whoever drives the program. On the desktop the
// file is on the tester's own disk and that is all; a browser page's files live in the page, so
// there the text also goes to the console, as "dump FILE TEXT" on one line.
class ScriptOutput {
public:
    static void Dumped(const std::filesystem::path& file, std::string_view text);
};

}  // namespace engine
