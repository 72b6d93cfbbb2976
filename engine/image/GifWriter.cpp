/*
 * Feeds frames to giflib, which hands its encoded output back through Append into bytes_. The
 * constructor writes the screen, colour table and optional loop, AddFrame adds pictures, and
 * Finish closes the stream and gives the bytes away, so it must come last. A step that fails sets
 * failed_, which later AddFrame calls and Finish test first or before giving a result.
 */
#include "engine/image/GifWriter.h"

#include <gif_lib.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A colour table holds a power of two of entries; the unused ones stay black.
int TableSize(std::size_t colours) {
    // giflib makes colour maps only in powers of two. Five colours go 2, 4, 8 and get 8 entries; a
    // single colour still gets 2.
    int size = 2;
    while (size < static_cast<int>(colours)) size *= 2;
    return size;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

// Runs when a writer is dropped without Finish. bytes_ is declared before gif_ and so outlives it,
// which matters because closing still writes the end of the file through Append.
void GifWriter::Closer::operator()(GifFileType* gif) const {
    int error = 0;
    if (EGifCloseFile(gif, &error) != GIF_OK) Log::Error(std::string("GIF writer: ") + GifErrorString(error));
}

// UserData is the address of bytes_ given to EGifOpen, so the writer must stay where it is in
// memory. giflib takes any count other than length as a failed write.
int GifWriter::Append(GifFileType* gif, const std::uint8_t* data, int length) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes.insert(bytes.end(), data, data + length);
    return length;
}

bool GifWriter::Check(int result, const char* step) {
    if (result == GIF_OK) return true;
    Log::Error(std::string("GIF writer: ") + step + ": " + GifErrorString(gif_ ? gif_->Error : 0));
    failed_ = true;
    return false;
}

GifWriter::GifWriter(int width, int height, const std::vector<Rgb>& palette, bool loopForever)
    : width_(width), height_(height) {
    // GIF stores each side in 16 bits and a pixel index in 8, hence both limits.
    if (palette.empty() || palette.size() > kMaxColors || width < 1 || height < 1 || width > 65535 || height > 65535) {
        Log::Error("GIF writer: needs 1 to 256 colours and a size of 1 to 65535 pixels a side");
        failed_ = true;
        return;
    }
    int error = 0;
    gif_.reset(EGifOpen(&bytes_, &GifWriter::Append, &error));
    if (!gif_) {
        Log::Error(std::string("GIF writer: ") + GifErrorString(error));
        failed_ = true;
        return;
    }
    // Delays, transparency and the loop are GIF89a features.
    EGifSetGifVersion(gif_.get(), true);
    const int tableSize = TableSize(palette.size());
    std::unique_ptr<ColorMapObject, MapDeleter> table(GifMakeMapObject(tableSize, nullptr));
    if (!table) {
        Log::Error("GIF writer: no memory for the colour table");
        failed_ = true;
        return;
    }
    // Colour i goes to slot i, so the indices in a frame need no remapping.
    for (int i = 0; i < tableSize; ++i) {
        const Rgb c = i < static_cast<int>(palette.size()) ? palette[i] : Rgb{};
        table->Colors[i] = {c.r, c.g, c.b};
    }
    // The file's signature goes out with the screen descriptor, so the version has to be set
    // before this. giflib keeps its own copy of the map, and table can be freed on return.
    if (!Check(EGifPutScreenDesc(gif_.get(), width, height, table->BitsPerPixel, 0, table.get()), "screen")) return;
    if (loopForever) WriteLoopExtension();
}

GifWriter::~GifWriter() = default;

// The application extension browsers read as "repeat for ever": loop count 0.
bool GifWriter::WriteLoopExtension() {
    static const std::uint8_t kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const std::uint8_t kForever[] = {1, 0, 0};
    // The chain stops at the first step that fails. The constructor can ignore the result because
    // Check has already set failed_.
    return Check(EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE), "loop") &&
           Check(EGifPutExtensionBlock(gif_.get(), sizeof kApplication, kApplication), "loop") &&
           Check(EGifPutExtensionBlock(gif_.get(), sizeof kForever, kForever), "loop") &&
           Check(EGifPutExtensionTrailer(gif_.get()), "loop");
}

// A refused frame spoils the whole GIF, not just itself: failed_ stays set and Finish then gives
// nothing.
bool GifWriter::AddFrame(const Frame& frame) {
    if (failed_) return false;
    // The right and bottom edges are exclusive: in a picture 100 wide, left 60 with width 40 fits,
    // and width 41 is refused.
    if (frame.width < 1 || frame.height < 1 || frame.left < 0 || frame.top < 0 || frame.left + frame.width > width_ ||
        frame.top + frame.height > height_ || !frame.indices) {
        Log::Error("GIF writer: a frame lies outside the picture");
        failed_ = true;
        return false;
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = frame.delayCentiseconds;
    control.TransparentColor = frame.transparentIndex < 0 ? NO_TRANSPARENT_COLOR : frame.transparentIndex;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The control extension applies to the image that follows it, so it goes first. The null map
    // makes the frame use the shared colour table.
    if (!Check(EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), "frame timing") ||
        !Check(EGifPutImageDesc(gif_.get(), frame.left, frame.top, frame.width, frame.height, false, nullptr), "frame"))
        return false;
    for (int row = 0; row < frame.height; ++row)
        if (!Check(EGifPutLine(gif_.get(), frame.indices + static_cast<std::size_t>(row) * frame.width, frame.width),
                   "pixels"))
            return false;
    // Counted only once every row is in, so frames_ holds complete frames.
    ++frames_;
    return true;
}

std::optional<std::vector<std::uint8_t>> GifWriter::Finish() {
    if (!gif_) return std::nullopt;
    int error = 0;
    // release() takes the handle from gif_, so Closer does not close it a second time and another
    // Finish returns nothing. A failed writer is closed here too, which frees what giflib holds.
    const int closed = EGifCloseFile(gif_.release(), &error);
    if (closed != GIF_OK) {
        Log::Error(std::string("GIF writer: ") + GifErrorString(error));
        return std::nullopt;
    }
    if (!failed_ && frames_ == 0) Log::Error("GIF writer: a GIF needs at least one frame");
    if (failed_ || frames_ == 0) return std::nullopt;
    return std::move(bytes_);
}

}  // namespace engine
