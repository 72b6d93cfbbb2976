#pragma once
#include <unordered_map>

// Where the player left the catalogue in this run: how far down the category list, and how
// far along each category's row. A return from the board rebuilds the home screen, and the
// player finds the picture they just coloured where it was.
class CataloguePlace {
public:
    static inline float list_offset = 0;
    static inline std::unordered_map<int, float> row_offsets;  // by category id

    static float RowOffset(int classify) {
        const auto found = row_offsets.find(classify);
        return found == row_offsets.end() ? 0 : found->second;
    }
    // Tests stand in for a fresh process with this.
    static void Forget() {
        list_offset = 0;
        row_offsets.clear();
    }
};
