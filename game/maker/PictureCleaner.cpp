#include "game/maker/PictureCleaner.h"

#include <algorithm>
#include <limits>

#include "game/maker/OkLab.h"

namespace {

// Each round takes away a colour or a lone cell, so a 64 x 64 picture settles long before
// this; the bound only keeps a damaged picture from holding up a frame.
constexpr int kMaxRounds = 64;

// The eight cells around one; cells beyond the edge have no say.
template <typename Visit>
void ForEachNeighbour(const IndexedPicture& picture, int x, int y, Visit visit) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx || dy) && nx >= 0 && ny >= 0 && nx < picture.width && ny < picture.height)
                visit(picture.At(nx, ny));
        }
}

class Cleaning {
public:
    explicit Cleaning(IndexedPicture& picture) : p_(picture) {
        for (const auto& colour : picture.palette) lab_.push_back(OkLab::FromBytes(colour[0], colour[1], colour[2]));
    }

    // A cell on its own takes the colour most of its neighbours have (the one closest to its
    // own among equals). Cells are changed one by one: a changed cell has a neighbour of its
    // new colour, and no other cell relied on its old one, so one sweep leaves none alone.
    void Despeckle() {
        std::vector<int> votes(p_.palette.size(), 0);
        for (int y = 0; y < p_.height; ++y)
            for (int x = 0; x < p_.width; ++x) {
                if (!PictureCleaner::StandsAlone(p_, x, y)) continue;
                std::fill(votes.begin(), votes.end(), 0);
                ForEachNeighbour(p_, x, y, [&](std::uint8_t colour) { ++votes[colour]; });
                const std::uint8_t own = p_.At(x, y);
                int best = -1;
                for (int c = 0; c < static_cast<int>(votes.size()); ++c) {
                    if (votes[static_cast<size_t>(c)] == 0) continue;
                    if (best < 0 || votes[static_cast<size_t>(c)] > votes[static_cast<size_t>(best)] ||
                        (votes[static_cast<size_t>(c)] == votes[static_cast<size_t>(best)] && Closer(own, c, best)))
                        best = c;
                }
                if (best >= 0) p_.At(x, y) = static_cast<std::uint8_t>(best);
            }
    }

    // The rarest colour under the limit gives each of its cells the closest colour among the
    // cell's neighbours that are not rare themselves, or, with none, the closest common colour
    // of the picture; then the next, until every colour left has enough cells.
    bool AbsorbRareColours() {
        bool changed = false;
        for (;;) {
            const std::vector<int> counts = PictureCleaner::CellsOfEachColour(p_);
            std::vector<bool> rare(counts.size(), false);
            int victim = -1, common = 0;
            for (size_t c = 0; c < counts.size(); ++c) {
                if (counts[c] == 0) continue;
                rare[c] = counts[c] < PictureCleaner::kMinCells;
                if (!rare[c]) ++common;
                else if (victim < 0 || counts[c] < counts[static_cast<size_t>(victim)]) victim = static_cast<int>(c);
            }
            if (victim < 0 || common == 0) return changed;
            for (int y = 0; y < p_.height; ++y)
                for (int x = 0; x < p_.width; ++x) {
                    if (p_.At(x, y) != victim) continue;
                    int best = -1;
                    ForEachNeighbour(p_, x, y, [&](std::uint8_t colour) {
                        if (!rare[colour] && (best < 0 || Closer(victim, colour, best))) best = colour;
                    });
                    if (best < 0)
                        for (int c = 0; c < static_cast<int>(counts.size()); ++c)
                            if (counts[static_cast<size_t>(c)] > 0 && !rare[static_cast<size_t>(c)] &&
                                (best < 0 || Closer(victim, c, best)))
                                best = c;
                    p_.At(x, y) = static_cast<std::uint8_t>(best);
                }
            changed = true;
        }
    }

private:
    // Whether colour `c` is closer to `to` than colour `than` is; the lower entry among equals.
    bool Closer(int to, int c, int than) const {
        const float dc = lab_[static_cast<size_t>(to)].DistanceSquared(lab_[static_cast<size_t>(c)]);
        const float dt = lab_[static_cast<size_t>(to)].DistanceSquared(lab_[static_cast<size_t>(than)]);
        return dc != dt ? dc < dt : c < than;
    }

    IndexedPicture& p_;
    std::vector<OkLab> lab_;
};

}  // namespace

// A sweep of despeckling leaves no cell alone, so the picture is settled as soon as the rare
// colours that follow it change nothing.
void PictureCleaner::Clean(IndexedPicture& picture) {
    Cleaning cleaning(picture);
    for (int round = 0; round < kMaxRounds; ++round) {
        cleaning.Despeckle();
        if (!cleaning.AbsorbRareColours()) return;
    }
}

bool PictureCleaner::StandsAlone(const IndexedPicture& picture, int x, int y) {
    const std::uint8_t own = picture.At(x, y);
    const int w = picture.width;
    if (x > 0 && y > 0 && x < w - 1 && y < picture.height - 1) {
        // Inside the picture, the usual case: most cells share a colour with the one beside them.
        const std::uint8_t* c = &picture.cells[static_cast<size_t>(y) * w + x];
        return c[-1] != own && c[1] != own && c[-w] != own && c[w] != own && c[-w - 1] != own && c[-w + 1] != own &&
               c[w - 1] != own && c[w + 1] != own;
    }
    if (picture.width * picture.height < 2) return false;
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, picture.width - 1);
    const int y0 = std::max(y - 1, 0), y1 = std::min(y + 1, picture.height - 1);
    // Its own cell is skipped by the count: alike once is itself alone.
    int alike = 0;
    for (int ny = y0; ny <= y1; ++ny) {
        const std::uint8_t* row = &picture.cells[static_cast<size_t>(ny) * picture.width];
        for (int nx = x0; nx <= x1; ++nx) alike += row[nx] == own;
    }
    return alike == 1;
}

std::vector<int> PictureCleaner::CellsOfEachColour(const IndexedPicture& picture) {
    std::vector<int> counts(picture.palette.size(), 0);
    for (const std::uint8_t cell : picture.cells) ++counts[cell];
    return counts;
}
