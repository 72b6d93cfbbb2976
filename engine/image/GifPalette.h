#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/image/GifWriter.h"

namespace engine {

// The colours of an indexed picture. Every colour keeps an entry of its own when they all
// fit; otherwise the colours are cut into as many boxes as fit (median cut, weighed by use)
// and each colour shows as the nearest box's mean. Nothing is dithered either way.
class GifPalette {
public:
    using Rgb = GifWriter::Rgb;

    // weight: how many pixels show the colour; a colour may be added many times.
    void Add(Rgb colour, std::size_t weight = 1);
    // Chooses the entries, at most maxColours (1 to 256) of them.
    void Build(int maxColours);

    // After Build. A colour never added is given its nearest entry.
    std::uint8_t IndexOf(Rgb colour) const;
    const std::vector<Rgb>& colours() const { return entries_; }
    std::size_t distinct() const { return weights_.size(); }
    // Every colour added has an entry of its own.
    bool exact() const { return exact_; }

private:
    struct Use {
        Rgb colour;
        std::size_t weight;
    };
    static std::uint32_t Key(Rgb c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; }
    static std::vector<Rgb> MedianCut(std::vector<Use> uses, std::size_t boxes);
    std::uint8_t Nearest(Rgb colour) const;

    std::unordered_map<std::uint32_t, std::size_t> weights_;
    std::unordered_map<std::uint32_t, std::uint8_t> index_;
    std::vector<Rgb> entries_;
    bool exact_ = true;
};

}  // namespace engine
