#pragma once
#include <string>

#include "engine/image/Color.h"

// How a picture's colours are named and judged: the eight-digit colour key that palette
// counts and the selection compare as text, which pixels become cells, and the grey level an
// unpainted pixel shows.
namespace ColorKey {

// Red, green, blue, alpha as two uppercase hex digits each: opaque red is "FF0000FF".
std::string Of(const engine::Color& c);

// Transparent pixels and pure opaque white are background: no cell, no palette entry.
bool IsPaintable(const engine::Color& c);

// The grey level of an unpainted pixel, in single precision like every grey look of the game.
float Gray(const engine::Color& c);

// An unpainted pixel as pictures show it in grey: opaque grey, a transparent pixel white.
engine::Color GreyLook(const engine::Color& c);

}  // namespace ColorKey
