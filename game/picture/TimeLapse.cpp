/*
 * Replays a painting from its record. The constructor makes the grey starting picture and turns
 * the record's keys into a list of cells with their final colours. CellsAt and CellsInFrame turn a
 * moment of the play into a number of cells, which Frame and Paint then draw. After construction
 * the object does not change, so frames can be made in any order.
 */
#include "game/picture/TimeLapse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/picture/ColorKey.h"
#include "game/picture/TextureItem.h"

namespace {

// Plain decimal digits without leading zeros, as the board writes them; -1 otherwise.
// Nine digits are far more than any picture has rows or columns and cannot overflow.
int ParseNumber(const std::string& text, size_t begin, size_t end) {
    const size_t length = end - begin;
    // Refusing leading zeros gives each number a single spelling: "7" is read, "07" is not.
    if (length == 0 || length > 9 || (length > 1 && text[begin] == '0')) return -1;
    int value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::vector<std::string> RecordKeys(const TextureItem& picture) {
    std::vector<std::string> keys;
    keys.reserve(picture.pixels_state.size());
    for (const auto& [key, painted] : picture.pixels_state) keys.push_back(key);
    return keys;
}

}  // namespace

TimeLapse::TimeLapse(const engine::Bitmap& picture, const std::vector<std::string>& record)
    : width_(picture.width()), height_(picture.height()), picture_(picture.Pixels()), start_(picture_) {
    // Only the starting copy is greyed. The untouched picture is still needed to judge the keys
    // and to colour the cells.
    for (engine::Color& c : start_) {
        if (!ColorKey::IsPaintable(c)) {
            c = engine::Color::White();
            continue;
        }
        ++paintable_;
        const float g = ColorKey::Gray(c);
        c = {g, g, g, 1};
    }
    ReadRecord(record);
}

TimeLapse::TimeLapse(const TextureItem& picture) : TimeLapse(*picture.GetTexture(), RecordKeys(picture)) {
    // The delegated constructor has already read the whole record, so the count is final here.
    if (skipped_ > 0)
        engine::Log::Warning("the time-lapse of " + picture.texture_name + " skips " + std::to_string(skipped_) +
                             " record keys that name no cell");
}

void TimeLapse::ReadRecord(const std::vector<std::string>& record) {
    std::vector<bool> seen(picture_.size(), false);
    cells_.reserve(std::min(record.size(), picture_.size()));
    for (const std::string& key : record) {
        const int index = CellIndex(key);
        // The sign is tested first, since -1 must not be used to index the seen list. A repeated
        // key keeps only its first place in the play.
        if (index < 0 || seen[index]) {
            ++skipped_;
            continue;
        }
        seen[index] = true;
        cells_.push_back({index, picture_[index]});
    }
}

int TimeLapse::CellIndex(const std::string& key) const {
    const size_t comma = key.find(',');
    if (comma == std::string::npos) return -1;
    const int row = ParseNumber(key, 0, comma);
    // A second comma ends up in this part and fails as a non-digit, so "1,2,3" names no cell.
    const int column = ParseNumber(key, comma + 1, key.size());
    if (row < 0 || column < 0 || row >= height_ || column >= width_) return -1;
    // In a picture 20 wide, "12,7" becomes 7 + 12 * 20 = 247. The bounds are checked beforehand,
    // so the index stays inside the picture.
    const int index = column + row * width_;
    return ColorKey::IsPaintable(picture_[index]) ? index : -1;
}

int TimeLapse::CellsAt(double fraction) const {
    // Written as a negation so that a fraction that is not a number also gives 0 instead of
    // reaching the conversion.
    if (!(fraction > 0)) return 0;
    if (fraction >= 1) return cellCount();
    return static_cast<int>(std::floor(fraction * cellCount()));
}

int TimeLapse::CellsInFrame(int k, int frames) const {
    // Tested before the first-frame case, so a play of a single frame shows the finished state
    // rather than the grey one.
    if (frames <= 1 || k >= frames - 1) return cellCount();
    if (k <= 0) return 0;
    // Ten cells over five frames give 0, 2, 5, 7 and 10. The product is taken in 64 bits because a
    // large picture times a high frame number can exceed an int.
    return static_cast<int>(static_cast<long long>(cellCount()) * k / (frames - 1));
}

engine::Bitmap TimeLapse::Frame(int cells) const {
    engine::Bitmap frame(width_, height_);
    frame.SetPixels(start_);
    frame.pointFilter = true;
    Paint(frame, 0, cells);
    return frame;
}

// The range is cut to the recorded cells, and an empty or reversed one paints nothing. A player
// can keep one frame and paint only the cells added since the last step.
void TimeLapse::Paint(engine::Bitmap& frame, int from, int to) const {
    from = std::max(from, 0);
    to = std::min(to, cellCount());
    for (int i = from; i < to; ++i) {
        const Cell& cell = cells_[i];
        // Reverses the index calculation: 247 in a picture 20 wide is column 7, row 12.
        frame.SetPixel(cell.index % width_, cell.index / width_, cell.color);
    }
}
