/*
 * Opens a photo, checks its size before a decoder sees it, then shrinks it row by row into a sink.
 * Open chooses the decoder and the fitted size; Read can be called repeatedly and resumes from
 * sourceRow_ and row_ until progress_ leaves Reading. One source row and one fitted row are the
 * buffers used here.
 */
#include "engine/image/PhotoReader.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/ReadableFile.h"
#include "engine/image/ImageHeader.h"
#include "engine/image/JpegRows.h"
#include "engine/image/PngRows.h"

namespace engine {
namespace {

// The row or column of `source` ones that the `target` one `t` shows, as Bitmap::LoadFile scales.
int SourceOf(int t, int target, int source) { return static_cast<int>(static_cast<long long>(t) * source / target); }

}  // namespace

std::unique_ptr<PhotoReader> PhotoReader::Open(const std::filesystem::path& file, ImageLimits limits) {
    auto refuse = [&](const std::string& why) -> std::unique_ptr<PhotoReader> {
        Log::Error("cannot load image " + file.string() + ": " + why);
        return nullptr;
    };
    std::string reason;
    auto opened = ReadableFile::Open(file, reason);
    if (!opened) return refuse(reason);
    const auto header = ImageHeader::ReadFile(*opened, limits.maxSide, reason);
    if (!header) return refuse(reason);
    std::unique_ptr<PictureRows> rows;
    // The decoder takes over the open file, which ReadFile has left rewound.
    if (header->format == ImageHeader::Format::Png) rows = PngRows::Open(std::move(opened), reason);
    else rows = JpegRows::Open(std::move(opened), reason);
    if (!rows) return refuse(reason);
    // maxSide was checked against the header's numbers, so the decoder must agree with them or the
    // check would mean nothing.
    if (rows->width() != header->width || rows->height() != header->height)
        return refuse("the picture does not match its header");
    const auto [width, height] = limits.Fit(rows->width(), rows->height());
    return std::unique_ptr<PhotoReader>(new PhotoReader(file, std::move(rows), width, height));
}

// rows_ is declared before source_, so it is already set when source_ takes its size from it; the
// parameter has been moved from by then.
PhotoReader::PhotoReader(std::filesystem::path file, std::unique_ptr<PictureRows> rows, int width, int height)
    : file_(std::move(file)),
      rows_(std::move(rows)),
      columns_(static_cast<size_t>(width)),
      height_(height),
      source_(3 * static_cast<size_t>(rows_->width())),
      fitted_(3 * static_cast<size_t>(width)) {
    // Worked out once for all rows: 4 columns from 10 show columns 0, 2, 5 and 7.
    for (int x = 0; x < width; ++x) columns_[static_cast<size_t>(x)] = SourceOf(x, width, rows_->width());
}

// The budget is tested between rows, so the last one may overshoot: rows of 4000 pixels with a
// budget of 10000 decode three, 12000 pixels. After Done or Failed it returns that state without
// reading.
PhotoReader::Progress PhotoReader::Read(long long pixelBudget, const RowSink& sink) {
    for (long long decoded = 0; progress_ == Progress::Reading && (decoded == 0 || decoded < pixelBudget);
         decoded += rows_->width()) {
        if (!rows_->ReadRow(source_.data())) {
            Log::Error("cannot load image " + file_.string() + ": " + rows_->error());
            progress_ = Progress::Failed;
            break;
        }
        // The fitted picture only ever shrinks, so a row of the file is one of its rows or none.
        if (row_ < height_ && SourceOf(row_, height_, rows_->height()) == sourceRow_) {
            // For 3 rows from 10, file rows 0, 3 and 6 get here, and reading ends after row 6.
            // fitted_ is reused for the next row, so the sink must use or copy it before
            // returning.
            for (size_t x = 0; x < columns_.size(); ++x)
                std::memcpy(&fitted_[3 * x], &source_[3 * static_cast<size_t>(columns_[x])], 3);
            sink(row_++, fitted_.data());
        }
        ++sourceRow_;
        if (row_ == height_) progress_ = Progress::Done;  // the rows below are never shown
    }
    return progress_;
}

}  // namespace engine
