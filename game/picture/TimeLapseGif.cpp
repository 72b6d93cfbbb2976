#include "game/picture/TimeLapseGif.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/image/GifPalette.h"
#include "engine/image/GifWriter.h"
#include "game/picture/ShareImage.h"
#include "game/picture/TimeLapse.h"

namespace {

using Rgb = engine::GifWriter::Rgb;
constexpr int kWidth = ShareImage::kSide;
constexpr int kHeight = ShareImage::kHeight;
// One index stays free for the pixels a frame leaves as they were.
constexpr int kMaxColours = engine::GifWriter::kMaxColors - 1;

Rgb ToRgb(const engine::Color& c) {
    return {engine::Color::ToByte(c.r), engine::Color::ToByte(c.g), engine::Color::ToByte(c.b)};
}

struct Span {
    int begin = 0;
    int end = 0;
    int size() const { return end - begin; }
};

// Where the share image puts each picture pixel, in GIF rows (top first) and columns: its
// nearest-neighbour scale, with the banner drawn over whatever it covers.
struct Placement {
    std::vector<Span> columns;  // by picture column
    std::vector<Span> rows;     // by picture row, bottom row first
    int bannerColumns = 0;
    int bannerRows = 0;  // the lowest rows of the image

    Placement(int width, int height, const engine::Bitmap* banner) : columns(width), rows(height) {
        for (Span& s : columns) s = {kWidth, 0};
        for (Span& s : rows) s = {kHeight, 0};
        for (int i = 0; i < kWidth; ++i) {
            Span& s = columns[engine::Bitmap::NearestSource(i, kWidth, width)];
            s = {std::min(s.begin, i), std::max(s.end, i + 1)};
        }
        for (int j = 0; j < ShareImage::kSide; ++j) {
            const int row = kHeight - 1 - (j + ShareImage::kBannerHeight);
            Span& s = rows[engine::Bitmap::NearestSource(j, ShareImage::kSide, height)];
            s = {std::min(s.begin, row), std::max(s.end, row + 1)};
        }
        // A picture wider or taller than the image has pixels that show nowhere.
        for (std::vector<Span>* spans : {&columns, &rows})
            for (Span& s : *spans)
                if (s.end <= s.begin) s = {};
        if (banner) {
            bannerColumns = std::min(banner->width(), kWidth);
            bannerRows = std::min(banner->height(), kHeight);
        }
    }
    bool UnderBanner(int column, int row) const { return column < bannerColumns && row >= kHeight - bannerRows; }
    bool InPicture(int row) const { return row < ShareImage::kSide; }
};

// The whole animation as palette indices: the grey start, each recorded cell, the banner.
struct IndexedLapse {
    engine::GifPalette palette;
    std::vector<std::uint8_t> start;
    std::vector<std::uint8_t> cells;
    std::vector<std::uint8_t> banner;  // bannerColumns x bannerRows, bottom row first
    std::uint8_t uncovered = 0;        // rows neither picture nor banner reach stay clear

    IndexedLapse(const TimeLapse& lapse, const engine::Bitmap* bannerArt, const Placement& at) {
        const int width = lapse.width();
        auto area = [&](int index) {
            return static_cast<std::size_t>(at.columns[index % width].size()) * at.rows[index / width].size();
        };
        for (int i = 0; i < static_cast<int>(lapse.start().size()); ++i) palette.Add(ToRgb(lapse.start()[i]), area(i));
        for (const TimeLapse::Cell& cell : lapse.cells()) palette.Add(ToRgb(cell.color), area(cell.index));
        for (int j = 0; j < at.bannerRows; ++j)
            for (int i = 0; i < at.bannerColumns; ++i) palette.Add(ToRgb(bannerArt->GetPixel(i, j)));
        if (at.bannerRows < ShareImage::kBannerHeight || at.bannerColumns < kWidth)
            palette.Add(ToRgb(engine::Color::Clear()));
        palette.Build(kMaxColours);
        if (!palette.exact())
            engine::Log::Info("the time-lapse GIF shows its " + std::to_string(palette.distinct()) + " colours in " +
                              std::to_string(kMaxColours) + ", each as the nearest");

        for (const engine::Color& c : lapse.start()) start.push_back(palette.IndexOf(ToRgb(c)));
        for (const TimeLapse::Cell& cell : lapse.cells()) cells.push_back(palette.IndexOf(ToRgb(cell.color)));
        // The banner is mostly long runs of one colour: look each run up once.
        Rgb last{};
        std::uint8_t lastIndex = palette.IndexOf(last);
        for (int j = 0; j < at.bannerRows; ++j)
            for (int i = 0; i < at.bannerColumns; ++i) {
                const Rgb c = ToRgb(bannerArt->GetPixel(i, j));
                if (!(c == last)) lastIndex = palette.IndexOf(last = c);
                banner.push_back(lastIndex);
            }
        uncovered = palette.IndexOf(ToRgb(engine::Color::Clear()));
    }
    std::uint8_t transparent() const { return static_cast<std::uint8_t>(palette.colours().size()); }
};

// The grey picture above the banner, the whole image.
std::vector<std::uint8_t> FirstFrame(const TimeLapse& lapse, const IndexedLapse& indexed, const Placement& at) {
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(kWidth) * kHeight, indexed.uncovered);
    for (int y = 0; y < lapse.height(); ++y)
        for (int x = 0; x < lapse.width(); ++x) {
            const std::uint8_t index = indexed.start[x + y * lapse.width()];
            for (int row = at.rows[y].begin; row < at.rows[y].end; ++row)
                std::fill(frame.begin() + std::ptrdiff_t{row} * kWidth + at.columns[x].begin,
                          frame.begin() + std::ptrdiff_t{row} * kWidth + at.columns[x].end, index);
        }
    for (int j = 0; j < at.bannerRows; ++j) {
        const int row = kHeight - 1 - j;
        std::copy_n(indexed.banner.begin() + static_cast<std::size_t>(j) * at.bannerColumns, at.bannerColumns,
                    frame.begin() + std::ptrdiff_t{row} * kWidth);
    }
    return frame;
}

// The cells [from, to) in colour over the frame before: only the rectangle around them, and
// in it only their own pixels, the rest left as it was.
bool AddCellsFrame(engine::GifWriter& gif, const TimeLapse& lapse, const IndexedLapse& indexed, const Placement& at,
                   int from, int to, int delay, std::vector<std::uint8_t>& buffer) {
    const int width = lapse.width();
    int left = kWidth, top = kHeight, right = 0, bottom = 0;
    for (int i = from; i < to; ++i) {
        const int index = lapse.cells()[i].index;
        const Span columns = at.columns[index % width], rows = at.rows[index / width];
        if (columns.size() == 0 || rows.size() == 0) continue;
        left = std::min(left, columns.begin);
        right = std::max(right, columns.end);
        top = std::min(top, rows.begin);
        bottom = std::max(bottom, rows.end);
    }
    // Cells too small to reach a pixel of their own still take their frame.
    if (right <= left || bottom <= top) left = top = 0, right = bottom = 1;
    const int w = right - left, h = bottom - top;
    buffer.assign(static_cast<std::size_t>(w) * h, indexed.transparent());
    for (int i = from; i < to; ++i) {
        const int index = lapse.cells()[i].index;
        const Span columns = at.columns[index % width], rows = at.rows[index / width];
        for (int row = rows.begin; row < rows.end; ++row)
            for (int column = columns.begin; column < columns.end; ++column)
                if (!at.UnderBanner(column, row)) buffer[(row - top) * w + (column - left)] = indexed.cells[i];
    }
    return gif.AddFrame({left, top, w, h, buffer.data(), delay, indexed.transparent()});
}

enum class Outcome { Written, TooLarge, Failed };

Outcome EncodeFrames(const TimeLapse& lapse, const IndexedLapse& indexed, const Placement& at, int frames,
                     std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    std::vector<Rgb> colours = indexed.palette.colours();
    colours.push_back({});  // the transparent entry
    engine::GifWriter gif(kWidth, kHeight, colours, true);
    std::vector<std::uint8_t> buffer = FirstFrame(lapse, indexed, at);
    if (!gif.AddFrame({0, 0, kWidth, kHeight, buffer.data(), TimeLapseGif::DelayOf(0, frames)})) return Outcome::Failed;
    for (int k = 1; k < frames; ++k) {
        if (gif.size() > maxBytes) return Outcome::TooLarge;
        if (!AddCellsFrame(gif, lapse, indexed, at, lapse.CellsInFrame(k - 1, frames), lapse.CellsInFrame(k, frames),
                           TimeLapseGif::DelayOf(k, frames), buffer))
            return Outcome::Failed;
    }
    auto bytes = gif.Finish();
    if (!bytes) return Outcome::Failed;
    if (bytes->size() > maxBytes) return Outcome::TooLarge;
    out = std::move(*bytes);
    return Outcome::Written;
}

}  // namespace

int TimeLapseGif::FrameCount(const TimeLapse& lapse) {
    return lapse.cellCount() == 0 ? 1 : std::min(kMaxFrames, lapse.cellCount() + 1);
}

int TimeLapseGif::DelayOf(int k, int frames) {
    if (frames <= 1) return 0;
    if (k >= frames - 1) return kHoldCentiseconds;
    // Rounded on the running total, so the painting takes its whole time however it divides.
    auto at = [frames](int step) {
        return static_cast<int>(std::lround(double(kPaintCentiseconds) * step / (frames - 1)));
    };
    return at(k + 1) - at(k);
}

std::optional<std::vector<std::uint8_t>> TimeLapseGif::Encode(const TimeLapse& lapse, const engine::Bitmap* banner,
                                                              std::size_t maxBytes) {
    if (lapse.width() < 1 || lapse.height() < 1) {
        engine::Log::Error("the time-lapse GIF needs a picture");
        return std::nullopt;
    }
    const Placement at(lapse.width(), lapse.height(), banner);
    const IndexedLapse indexed(lapse, banner, at);
    std::vector<std::uint8_t> bytes;
    // Pictures painted cell by cell all over give large frames: fewer of them still show the
    // painting, so halve them until the file fits.
    for (int frames = FrameCount(lapse);; frames = std::max(2, frames / 2)) {
        switch (EncodeFrames(lapse, indexed, at, frames, maxBytes, bytes)) {
            case Outcome::Written:
                return bytes;
            case Outcome::Failed:
                return std::nullopt;
            case Outcome::TooLarge:
                if (frames > 2) break;
                engine::Log::Error("the time-lapse GIF does not fit in " + std::to_string(maxBytes) + " bytes");
                return std::nullopt;
        }
    }
}

bool TimeLapseGif::Write(const TimeLapse& lapse, const engine::Bitmap* banner, const std::filesystem::path& file) {
    const auto bytes = Encode(lapse, banner);
    if (!bytes) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    out.close();
    if (!out) engine::Log::Error("cannot write " + file.string());
    return static_cast<bool>(out);
}
