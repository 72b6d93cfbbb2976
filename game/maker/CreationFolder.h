#pragma once
#include <string>
#include <vector>

// The creation files in the data folder, found by the maker's own naming rather than through
// the list: what a save killed before the list was stored, or a list that was lost, leaves.
class CreationFolder {
public:
    // Full paths of the regular files of the maker's naming, oldest name first.
    static std::vector<std::string> OwnFiles();
    // Deletes what a save that never finished left under its temporary name; the save was
    // never reported, so no creation is lost.
    static void RemoveUnfinished();
};
