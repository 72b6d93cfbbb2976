#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/image/PictureRows.h"

namespace engine {

// A PNG or JPEG photo read a few rows at a time and scaled down (nearest) as it is read, to
// 8-bit red, green and blue: a photo far larger than the game shows it is never held whole,
// and a large one can be read over several frames instead of in one long stall. It picks the
// pixels Bitmap::LoadFile picks for the same limits.
class PhotoReader {
public:
    // The fitted picture's rows go to the sink one at a time, top row first: row number and
    // width() pixels of three bytes.
    using RowSink = std::function<void(int row, const std::uint8_t* rgb)>;
    enum class Progress { Reading, Done, Failed };

    // Null (logged) when the file is not a regular file, not a PNG or JPEG, or over the limits.
    static std::unique_ptr<PhotoReader> Open(const std::filesystem::path& file, ImageLimits limits);

    int width() const { return static_cast<int>(columns_.size()); }  // of the fitted picture
    int height() const { return height_; }
    // How the rows are turned to be seen upright (they come as the file stores them).
    ExifOrientation orientation() const { return rows_->orientation(); }
    // Reads on while fewer than `pixelBudget` of the file's pixels have been decoded in this
    // call (at least one row). A damaged file is Failed, logged once.
    Progress Read(long long pixelBudget, const RowSink& sink);

private:
    PhotoReader(std::filesystem::path file, std::unique_ptr<PictureRows> rows, int width, int height);

    std::filesystem::path file_;
    std::unique_ptr<PictureRows> rows_;
    std::vector<int> columns_;  // the file's column each fitted column shows
    int height_;
    int sourceRow_ = 0;  // the file's next row
    int row_ = 0;        // the fitted picture's next row
    std::vector<std::uint8_t> source_, fitted_;
    Progress progress_ = Progress::Reading;
};

}  // namespace engine
