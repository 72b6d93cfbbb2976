#pragma once
#include <string>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/image/Color.h"

class TextureItem;

// A picture painted again in the order the player painted it: first the grey picture the
// board starts from (white where there is no cell), then the recorded cells in colour, one
// after the other in record order, fill and auto tool cells included. A record key that
// names no cell of the picture (not row,column in plain digits, outside the picture, on the
// background, or met before) is skipped on its own; the rest still play.
class TimeLapse {
public:
    struct Cell {
        int index;  // in the picture's pixel order: x + y * width, bottom row first
        engine::Color color;
    };

    // record: progress keys ("12,7") in the order they were painted.
    TimeLapse(const engine::Bitmap& picture, const std::vector<std::string>& record);
    // A picture with its progress record, catalogue or player-made alike.
    explicit TimeLapse(const TextureItem& picture);

    int width() const { return width_; }
    int height() const { return height_; }
    int cellCount() const { return static_cast<int>(cells_.size()); }
    const std::vector<Cell>& cells() const { return cells_; }
    int skippedKeys() const { return skipped_; }
    // Every cell of the picture is in the record: the play ends on the finished picture.
    bool complete() const { return cellCount() == paintable_; }

    // --- timing
    // Cells in colour once `fraction` (0 to 1) of the play has passed.
    int CellsAt(double fraction) const;
    // Cells in colour in frame k of `frames` evenly spaced ones: none in the first, all of
    // them in the last.
    int CellsInFrame(int k, int frames) const;

    // --- pixels
    // The picture before the first recorded cell.
    const std::vector<engine::Color>& start() const { return start_; }
    // The picture with the first `cells` recorded cells in colour.
    engine::Bitmap Frame(int cells) const;
    // Colours the cells [from, to) of the play into a frame made by Frame.
    void Paint(engine::Bitmap& frame, int from, int to) const;

private:
    void ReadRecord(const std::vector<std::string>& record);
    // The pixel index a key names, or -1 when it names no cell.
    int CellIndex(const std::string& key) const;

    int width_;
    int height_;
    int paintable_ = 0;
    int skipped_ = 0;
    std::vector<engine::Color> picture_;
    std::vector<engine::Color> start_;
    std::vector<Cell> cells_;
};
