#pragma once

#include <optional>
#include <string>

namespace engine {
class Node;
}

// What one screen hands to the next when it switches scenes (GameData names each field);
// never stored.
struct ScreenHandOver {
    std::string texture_path = "Animals/";                   // category folder, or a creation's file
    std::optional<std::string> texture_name = "animal_001";  // none for a creation
    int texture_id = 0;                                      // -1 for a creation
    std::optional<std::string> unlock_name;
    std::optional<std::string> unlock_path;
    // The lock mark in the catalogue; it belongs to the home scene and is gone once that
    // scene is, so only the unlock dialog of that same scene may use it.
    engine::Node* unlock = nullptr;
    bool is_has_a = false;  // ads available in this run
};
