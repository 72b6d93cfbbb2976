#pragma once
#include <string>
#include <string_view>

namespace engine {

class Node;

// Builds scenes and templates from layout files. A layout is parsed and checked once and
// cached; building from the cache is cheap enough for a board of 4096 cells.
struct Layouts {
    // Builds every root of "layouts/NAME"; false (logged with file, line and name) when the
    // layout is broken or lacks a part one of its components requires, in which case
    // nothing of it stays.
    static bool LoadScene(const std::string& resourcePath);
    // Builds the template "prefabs/NAME" under `parent` (or as a root when null); nullptr,
    // with nothing built, for a template that LoadScene would refuse.
    static Node* Instantiate(const std::string& resourcePath, Node* parent);
    static void ClearCache();
    static const std::string& lastError();
};

}  // namespace engine
