#include "engine/image/GifPalette.h"

#include <algorithm>

namespace engine {

void GifPalette::Add(Rgb colour, std::size_t weight) { weights_[Key(colour)] += weight; }

void GifPalette::Build(int maxColours) {
    std::vector<std::pair<std::uint32_t, std::size_t>> byUse(weights_.begin(), weights_.end());
    // Most used first; equal uses in colour order, so the same picture always gives the same file.
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    const std::size_t kept = std::min(byUse.size(), static_cast<std::size_t>(std::clamp(maxColours, 1, 256)));
    entries_.clear();
    index_.clear();
    for (std::size_t i = 0; i < kept; ++i) {
        entries_.push_back(FromKey(byUse[i].first));
        index_[byUse[i].first] = static_cast<std::uint8_t>(i);
    }
    for (std::size_t i = kept; i < byUse.size(); ++i) index_[byUse[i].first] = Nearest(FromKey(byUse[i].first));
}

std::uint8_t GifPalette::IndexOf(Rgb colour) const {
    const auto it = index_.find(Key(colour));
    return it != index_.end() ? it->second : Nearest(colour);
}

std::uint8_t GifPalette::Nearest(Rgb colour) const {
    std::uint8_t best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const int dr = entries_[i].r - colour.r, dg = entries_[i].g - colour.g, db = entries_[i].b - colour.b;
        const int distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(i);
        }
    }
    return best;
}

}  // namespace engine
