#include "game/maker/PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/maker/OkLab.h"

namespace {

// Colours within the same 16 steps of every channel share a bin: a photo's 4096 pixels then
// make a few hundred bins, and grouping works on those instead of on every pixel. The palette
// still takes the exact mean of the pixels, so bins only decide which pixels go together.
constexpr int kBinBits = 4;
constexpr int kBinShift = 8 - kBinBits;
constexpr size_t kBinCount = size_t{1} << (3 * kBinBits);
constexpr std::uint16_t kNoBin = std::numeric_limits<std::uint16_t>::max();
// A box is cut where half its pixels lie, found in this many slices of its extent.
constexpr int kSlices = 256;
// Median cut puts the groups close to where they belong; one more round of k-means settles
// them without costing the preview its pace.
constexpr int kSettlingRounds = 1;

// Every bin's colour in OKLab, worked out once: the bin's middle stands for its pixels.
const std::vector<OkLab>& LabOfBin() {
    static const std::vector<OkLab> table = [] {
        std::vector<OkLab> t(kBinCount);
        const auto middle = [](size_t level) {
            return static_cast<std::uint8_t>((level << kBinShift) + (1 << kBinShift) / 2);
        };
        for (size_t key = 0; key < kBinCount; ++key)
            t[key] = OkLab::FromBytes(middle(key >> (2 * kBinBits)), middle((key >> kBinBits) & ((1 << kBinBits) - 1)),
                                      middle(key & ((1 << kBinBits) - 1)));
        return t;
    }();
    return table;
}

// The photo's bins, side by side per axis so the distance loops run over plain arrays.
struct Bins {
    std::vector<float> axis[3];                     // L, a, b
    std::vector<float> weight;                      // pixels in the bin
    std::vector<std::array<std::uint32_t, 3>> sum;  // their bytes, for a group's mean colour
    size_t size() const { return weight.size(); }
};

Bins Gather(const engine::RgbImage& image, std::vector<std::uint16_t>& binOfPixel) {
    Bins bins;
    const auto& labOfBin = LabOfBin();
    std::vector<std::uint16_t> binOfKey(kBinCount, kNoBin);
    const size_t pixels = static_cast<size_t>(image.width()) * image.height();
    const size_t most = std::min(pixels, kBinCount);
    for (auto& axis : bins.axis) axis.reserve(most);
    bins.weight.reserve(most);
    bins.sum.reserve(most);
    binOfPixel.resize(pixels);
    const std::uint8_t* p = image.bytes().data();
    for (size_t i = 0; i < pixels; ++i, p += 3) {
        const std::uint32_t key = (std::uint32_t{p[0]} >> kBinShift) << (2 * kBinBits) |
                                  (std::uint32_t{p[1]} >> kBinShift) << kBinBits | (std::uint32_t{p[2]} >> kBinShift);
        std::uint16_t& index = binOfKey[key];
        if (index == kNoBin) {
            index = static_cast<std::uint16_t>(bins.size());
            const OkLab& lab = labOfBin[key];
            bins.axis[0].push_back(lab.L);
            bins.axis[1].push_back(lab.a);
            bins.axis[2].push_back(lab.b);
            bins.weight.push_back(0);
            bins.sum.push_back({0, 0, 0});
        }
        bins.weight[index] += 1;
        for (size_t c = 0; c < 3; ++c) bins.sum[index][c] += p[c];
        binOfPixel[i] = index;
    }
    return bins;
}

// The weighted sums of a box's bins, from which its mean and spread follow: the spread along
// an axis is the sum of w x^2 less (sum of w x)^2 / (sum of w), in double so that the
// difference keeps its digits. Sums subtract, so of two halves only one is ever added up.
struct Sums {
    double weight = 0;
    std::array<double, 3> sum{}, squares{};

    Sums operator-(const Sums& part) const {
        Sums rest{weight - part.weight, {}, {}};
        for (size_t a = 0; a < 3; ++a) {
            rest.sum[a] = sum[a] - part.sum[a];
            rest.squares[a] = squares[a] - part.squares[a];
        }
        return rest;
    }
};

struct Box {
    int begin = 0, end = 0;  // a range of the bin order
    Sums sums;
    float spread = 0;  // weighted squared distance of its bins from their mean
    int axis = 0;      // the OKLab axis along which its bins spread most
    std::array<float, 3> mean{};
};

Sums Add(const Bins& bins, const std::vector<std::uint16_t>& order, int begin, int end) {
    Sums s;
    for (int i = begin; i < end; ++i) {
        const size_t b = order[static_cast<size_t>(i)];
        const double w = bins.weight[b];
        s.weight += w;
        for (size_t a = 0; a < 3; ++a) {
            const double x = bins.axis[a][b];
            s.sum[a] += w * x;
            s.squares[a] += w * x * x;
        }
    }
    return s;
}

Box Measure(int begin, int end, const Sums& sums) {
    Box box{begin, end, sums, 0, 0, {}};
    std::array<float, 3> along{};
    for (size_t a = 0; a < 3; ++a) {
        box.mean[a] = static_cast<float>(sums.sum[a] / sums.weight);
        along[a] = static_cast<float>(std::max(0.0, sums.squares[a] - sums.sum[a] * sums.sum[a] / sums.weight));
    }
    box.spread = along[0] + along[1] + along[2];
    box.axis = static_cast<int>(std::max_element(along.begin(), along.end()) - along.begin());
    return box;
}

// Where to part a box along its axis: the slice edge below which about half its pixels lie,
// moved so that neither side is empty. Slicing instead of sorting keeps each cut linear.
float CutValue(const Bins& bins, const std::vector<std::uint16_t>& order, const Box& box) {
    const std::vector<float>& axis = bins.axis[box.axis];
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest(), total = 0;
    for (int i = box.begin; i < box.end; ++i) {
        const size_t b = order[static_cast<size_t>(i)];
        low = std::min(low, axis[b]);
        high = std::max(high, axis[b]);
        total += bins.weight[b];
    }
    std::array<float, kSlices> slice{};
    const float width = (high - low) / kSlices;
    auto sliceOf = [&](float v) { return std::min(kSlices - 1, static_cast<int>((v - low) / width)); };
    for (int i = box.begin; i < box.end; ++i) {
        const size_t b = order[static_cast<size_t>(i)];
        slice[static_cast<size_t>(sliceOf(axis[b]))] += bins.weight[b];
    }
    // The lowest slice always holds a bin and the highest one too, so a cut after any slice
    // from the first to the last but one leaves bins on both sides.
    float below = 0;
    int last = 0;
    for (int s = 0; s < kSlices - 1; ++s) {
        below += slice[static_cast<size_t>(s)];
        if (slice[static_cast<size_t>(s)] > 0) last = s;
        if (below * 2 >= total) break;
    }
    return low + width * static_cast<float>(last + 1);
}

// Splits the most spread box until there are `colours` boxes or no box has two different
// bins left to part.
std::vector<Box> MedianCut(const Bins& bins, std::vector<std::uint16_t>& order, int colours) {
    const int all = static_cast<int>(order.size());
    std::vector<Box> boxes{Measure(0, all, Add(bins, order, 0, all))};
    while (static_cast<int>(boxes.size()) < colours) {
        auto widest = boxes.end();
        for (auto box = boxes.begin(); box != boxes.end(); ++box)
            if (box->end - box->begin >= 2 && box->spread > 0 &&
                (widest == boxes.end() || box->spread > widest->spread))
                widest = box;
        if (widest == boxes.end()) break;
        const Box box = *widest;
        const float cut = CutValue(bins, order, box);
        const std::vector<float>& axis = bins.axis[box.axis];
        const auto middle = std::stable_partition(order.begin() + box.begin, order.begin() + box.end,
                                                  [&](std::uint16_t b) { return axis[b] < cut; });
        const int split = static_cast<int>(middle - order.begin());
        if (split == box.begin || split == box.end) {
            widest->spread = 0;  // bins too alike to part at float precision
            continue;
        }
        const bool lowerIsSmaller = split - box.begin <= box.end - split;
        const Sums smaller = lowerIsSmaller ? Add(bins, order, box.begin, split) : Add(bins, order, split, box.end);
        const Sums larger = box.sums - smaller;
        *widest = Measure(box.begin, split, lowerIsSmaller ? smaller : larger);
        boxes.push_back(Measure(split, box.end, lowerIsSmaller ? larger : smaller));
    }
    return boxes;
}

// Every bin's closest centre; the first one among equals.
void Assign(const Bins& bins, const std::vector<std::array<float, 3>>& centres, std::vector<std::int32_t>& group) {
    const size_t n = bins.size();
    std::vector<float> closest(n, std::numeric_limits<float>::max());
    group.assign(n, 0);
    const float* __restrict L = bins.axis[0].data();
    const float* __restrict A = bins.axis[1].data();
    const float* __restrict B = bins.axis[2].data();
    float* __restrict best = closest.data();
    std::int32_t* __restrict chosen = group.data();
    // Centre by centre over all bins, without a branch: the compiler runs the inner loop
    // several bins at a time (see game/CMakeLists.txt).
    for (size_t c = 0; c < centres.size(); ++c) {
        const float cl = centres[c][0], ca = centres[c][1], cb = centres[c][2];
        const auto g = static_cast<std::int32_t>(c);
        for (size_t i = 0; i < n; ++i) {
            const float dl = L[i] - cl, da = A[i] - ca, db = B[i] - cb;
            const float d = dl * dl + da * da + db * db;
            const std::int32_t closer = d < best[i];
            best[i] = std::min(d, best[i]);
            chosen[i] += closer * (g - chosen[i]);
        }
    }
}

void MoveToMeans(const Bins& bins, const std::vector<std::int32_t>& group, std::vector<std::array<float, 3>>& centres) {
    std::vector<std::array<float, 4>> sum(centres.size(), {0, 0, 0, 0});
    for (size_t i = 0; i < bins.size(); ++i) {
        auto& s = sum[static_cast<size_t>(group[i])];
        for (size_t a = 0; a < 3; ++a) s[a] += bins.axis[a][i] * bins.weight[i];
        s[3] += bins.weight[i];
    }
    for (size_t c = 0; c < centres.size(); ++c)
        if (sum[c][3] > 0)
            for (size_t a = 0; a < 3; ++a) centres[c][a] = sum[c][a] / sum[c][3];
}

}  // namespace

IndexedPicture PaletteQuantizer::Quantize(const engine::RgbImage& image, int colours) {
    IndexedPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    if (image.empty()) return picture;
    colours = std::clamp(colours, 1, kMaxColours);

    std::vector<std::uint16_t> binOfPixel;
    const Bins bins = Gather(image, binOfPixel);
    std::vector<std::uint16_t> order(bins.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint16_t>(i);
    std::vector<std::array<float, 3>> centres;
    for (const Box& box : MedianCut(bins, order, colours)) centres.push_back(box.mean);
    std::vector<std::int32_t> group;
    Assign(bins, centres, group);
    for (int round = 0; round < kSettlingRounds; ++round) {
        MoveToMeans(bins, group, centres);
        Assign(bins, centres, group);
    }

    // Each group's colour is the mean of the pixels it holds, so the palette shows colours the
    // photo really has; a group left without pixels gets no palette entry.
    std::vector<std::array<std::uint64_t, 4>> sum(centres.size(), {0, 0, 0, 0});
    for (size_t i = 0; i < bins.size(); ++i) {
        auto& s = sum[static_cast<size_t>(group[i])];
        for (size_t c = 0; c < 3; ++c) s[c] += bins.sum[i][c];
        s[3] += static_cast<std::uint64_t>(bins.weight[i]);
    }
    std::vector<std::uint8_t> entryOfGroup(centres.size(), 0);
    for (size_t g = 0; g < centres.size(); ++g) {
        const std::uint64_t count = sum[g][3];
        if (count == 0) continue;
        entryOfGroup[g] = static_cast<std::uint8_t>(picture.palette.size());
        IndexedPicture::Rgb colour;
        for (size_t c = 0; c < 3; ++c) colour[c] = static_cast<std::uint8_t>((sum[g][c] + count / 2) / count);
        picture.palette.push_back(colour);
    }
    picture.cells.resize(binOfPixel.size());
    for (size_t i = 0; i < binOfPixel.size(); ++i)
        picture.cells[i] = entryOfGroup[static_cast<size_t>(group[binOfPixel[i]])];
    return picture;
}
