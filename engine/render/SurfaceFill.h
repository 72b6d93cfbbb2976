#pragma once
#include <SDL.h>

namespace engine {

// Fills a rectangle of a 32-bit ARGB surface, blending by the colour's alpha. SDL's own
// fill is slow for the many small rectangles a board is made of; this one is a plain loop,
// and an opaque fill copies its first row into the others.
struct SurfaceFill {
    static void Fill(SDL_Surface* surface, SDL_Rect area, SDL_Color colour);
};

}  // namespace engine
