/*
 * Reduces the colours of a picture to a palette of at most 256 entries and finds the entry for a
 * colour. Add gathers weights per colour, Build turns them into entries_ and index_, and IndexOf
 * looks colours up afterwards. When the colours fit the limit each keeps its own entry; otherwise
 * MedianCut picks averages and Nearest assigns every added colour to one of them.
 */
#include "engine/image/GifPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using Rgb = GifWriter::Rgb;

int Channel(Rgb c, int channel) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; }

}  // namespace

void GifPalette::Add(Rgb colour, std::size_t weight) { weights_[Key(colour)] += weight; }

void GifPalette::Build(int maxColours) {
    // At most 256 entries, so that an index fits in a byte.
    const auto limit = static_cast<std::size_t>(std::clamp(maxColours, 1, 256));
    std::vector<Use> uses;
    uses.reserve(weights_.size());
    for (const auto& [key, weight] : weights_)
        uses.push_back({{static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8),
                         static_cast<std::uint8_t>(key)},
                        weight});
    // Colour order, so the same picture always gives the same file.
    std::sort(uses.begin(), uses.end(), [](const Use& a, const Use& b) { return Key(a.colour) < Key(b.colour); });
    exact_ = uses.size() <= limit;
    // The weights stay, so a later Build covers all colours added so far.
    entries_.clear();
    index_.clear();
    if (exact_) {
        for (const Use& use : uses) {
            index_[Key(use.colour)] = static_cast<std::uint8_t>(entries_.size());
            entries_.push_back(use.colour);
        }
        return;
    }
    entries_ = MedianCut(uses, limit);
    // Must follow the filling of entries_, which Nearest searches. A colour may land on another
    // box's mean when that one is closer than its own.
    for (const Use& use : uses) index_[Key(use.colour)] = Nearest(use.colour);
}

// Splits the box whose colours spread widest, across its widest channel at the weighted
// median, until there are `boxes` boxes or no box has two colours; each box gives its mean.
std::vector<Rgb> GifPalette::MedianCut(std::vector<Use> uses, std::size_t boxes) {
    struct Box {
        std::size_t begin, end;
        int channel = 0;
        int spread = 0;
    };
    auto measure = [&uses](Box& box) {
        std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
        for (std::size_t i = box.begin; i < box.end; ++i)
            for (int ch = 0; ch < 3; ++ch) {
                low[ch] = std::min(low[ch], Channel(uses[i].colour, ch));
                high[ch] = std::max(high[ch], Channel(uses[i].colour, ch));
            }
        // Starting below zero lets a box of one colour, with no spread, still get spread 0 and a
        // channel.
        box.spread = -1;
        for (int ch = 0; ch < 3; ++ch)
            if (high[ch] - low[ch] > box.spread) box.spread = high[ch] - low[ch], box.channel = ch;
    };
    std::vector<Box> cut{{0, uses.size()}};
    measure(cut[0]);
    while (cut.size() < boxes) {
        const auto widest = std::max_element(cut.begin(), cut.end(), [](const Box& a, const Box& b) {
            // Boxes of one colour rank as -1, so one comes out widest only when no box can be
            // split.
            return (a.end - a.begin > 1 ? a.spread : -1) < (b.end - b.begin > 1 ? b.spread : -1);
        });
        if (widest->end - widest->begin < 2) break;
        // A copy, since the box is overwritten below and push_back may move the vector's storage.
        Box box = *widest;
        const int ch = box.channel;
        // Reorders only this box's range, so the ranges of the other boxes still hold the same
        // colours. Being stable, it keeps ties in a repeatable order.
        std::stable_sort(uses.begin() + box.begin, uses.begin() + box.end,
                         [ch](const Use& a, const Use& b) { return Channel(a.colour, ch) < Channel(b.colour, ch); });
        std::size_t total = 0, below = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) total += uses[i].weight;
        std::size_t split = box.begin + 1;
        // Stops short of the last colour, so both halves get at least one. Weights 1, 1, 6, 2
        // total 10: below runs 1, 2, 8, and the split falls after the third colour. With 1, 9 the
        // half is never reached and the split stays after the first.
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            below += uses[i].weight;
            split = i + 1;
            if (2 * below >= total) break;
        }
        Box low{box.begin, split}, high{split, box.end};
        measure(low);
        measure(high);
        *widest = low;
        cut.push_back(high);
    }
    std::vector<Rgb> means;
    for (const Box& box : cut) {
        std::array<double, 3> sum{};
        double weight = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            // Counts a weight of 0 as 1, so a box of such colours doesn't divide by zero. Channel
            // values 10 with weight 3 and 20 with weight 1 give 12.5, rounded to 13.
            const double w = static_cast<double>(std::max<std::size_t>(uses[i].weight, 1));
            for (int ch = 0; ch < 3; ++ch) sum[ch] += w * Channel(uses[i].colour, ch);
            weight += w;
        }
        auto mean = [&](int ch) { return static_cast<std::uint8_t>(std::lround(sum[ch] / weight)); };
        means.push_back({mean(0), mean(1), mean(2)});
    }
    return means;
}

std::uint8_t GifPalette::IndexOf(Rgb colour) const {
    const auto it = index_.find(Key(colour));
    // A colour that was not there at Build gets the closest entry instead.
    return it != index_.end() ? it->second : Nearest(colour);
}

std::uint8_t GifPalette::Nearest(Rgb colour) const {
    std::uint8_t best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const int dr = entries_[i].r - colour.r, dg = entries_[i].g - colour.g, db = entries_[i].b - colour.b;
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison gives ties to the lowest index; with no entries the result is 0.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(i);
        }
    }
    return best;
}

}  // namespace engine
