#pragma once

namespace engine {

// How the process asks the allocator to use memory. The game's large blocks (decoded
// pictures, textures, camera frames) come and go as screens and tabs change; left to itself
// the C library serves them from its heap after the first is freed and keeps the freed space,
// so the memory taken only ever grows. Kept mapped on their own, each goes back to the system
// the moment it is freed. Small blocks go back to their free lists when freed, rather than
// waiting in the library's fast lists to be merged: a screen built or torn down frees
// thousands of them, and every larger request after that stopped to merge them all first
// (a tenth of building the home screen).
struct MemoryPolicy {
    static constexpr int kLargeBlock = 256 * 1024;  // bytes: a 256 x 256 RGBA picture
    static void Apply();                            // once, before anything large is allocated
};

}  // namespace engine
