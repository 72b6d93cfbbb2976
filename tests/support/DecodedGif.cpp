/*
 * Decodes a GIF with giflib into full RGB pictures, one for each frame, with the delays and
 * disposal codes beside them. The file overload only loads the bytes; the other reads them from
 * memory through ReadBytes and paints each frame over the canvas left by the one before. A failure
 * gives nullopt, with the reason stored if `error` is not null.
 */
#include "support/DecodedGif.h"

#include <gif_lib.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace test {
namespace {

// Holds a reference, so the byte vector has to outlive the decoding.
struct Source {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int length) {
    auto& source = *static_cast<Source*>(gif->UserData);
    // Near the end fewer bytes are handed over than asked for: with 10 bytes, `at` 8 and a length
    // of 5, two are copied and 2 is returned, which tells giflib that the data ran out.
    const std::size_t n = std::min<std::size_t>(length, source.bytes.size() - source.at);
    std::memcpy(out, source.bytes.data() + source.at, n);
    source.at += n;
    return static_cast<int>(n);
}

// The loop count sits in the block after the one with the application name, so blocks are looked
// at in pairs and the last one is never taken as a name. A count of zero in both bytes means
// endless.
bool LoopsForever(const SavedImage& image) {
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& app = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
            std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1)
            return data.Bytes[1] == 0 && data.Bytes[2] == 0;
    }
    return false;
}

}  // namespace

std::optional<DecodedGif> DecodedGif::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "no file " + file.string();
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Read(bytes, error);
}

std::optional<DecodedGif> DecodedGif::Read(const std::vector<std::uint8_t>& bytes, std::string* error) {
    Source source{bytes};
    int code = 0;
    GifFileType* gif = DGifOpen(&source, ReadBytes, &code);
    if (!gif) {
        if (error) *error = GifErrorString(code);
        return std::nullopt;
    }
    // The global table is required even if the frames bring their own, because tableSize is taken
    // from it.
    if (DGifSlurp(gif) != GIF_OK || !gif->SColorMap) {
        if (error) *error = gif->SColorMap ? GifErrorString(gif->Error) : "no global colour table";
        DGifCloseFile(gif, &code);
        return std::nullopt;
    }
    DecodedGif out;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.tableSize = gif->SColorMap->ColorCount;
    // giflib keeps the extensions read before an image with that image, so a loop extension at the
    // start of the file is found on the first one.
    out.loopsForever = gif->ImageCount > 0 && LoopsForever(gif->SavedImages[0]);
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(out.width) * out.height * 3, 0);
    for (int k = 0; k < gif->ImageCount; ++k) {
        const SavedImage& image = gif->SavedImages[k];
        // These values stand for a frame without a graphics control block: no delay and no
        // transparent colour. That case is no error, so the result of the call is not checked.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif, k, &control);
        const ColorMapObject* table = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        // Keeps the pixel writes below inside the canvas.
        if (d.Left < 0 || d.Top < 0 || d.Left + d.Width > out.width || d.Top + d.Height > out.height) {
            if (error) *error = "frame " + std::to_string(k) + " lies outside the image";
            DGifCloseFile(gif, &code);
            return std::nullopt;
        }
        for (int row = 0; row < d.Height; ++row)
            for (int column = 0; column < d.Width; ++column) {
                const int index = image.RasterBits[row * d.Width + column];
                // A skipped pixel keeps the colour of the earlier frames, or black if none has
                // painted it.
                if (index == control.TransparentColor || index >= table->ColorCount) continue;
                const GifColorType c = table->Colors[index];
                // With a width of 10, Top 2, Left 3, row 1 and column 4 the pixel is number 37 and
                // its bytes start at 111.
                std::uint8_t* px = &canvas[((d.Top + row) * out.width + d.Left + column) * 3];
                px[0] = c.Red, px[1] = c.Green, px[2] = c.Blue;
            }
        // Stores a copy of the whole canvas, not just the frame's rectangle. The disposal code is
        // only recorded; the next frame is painted on this same canvas.
        out.frames.push_back(canvas);
        out.delays.push_back(control.DelayTime);
        out.disposals.push_back(control.DisposalMode);
    }
    DGifCloseFile(gif, &code);
    return out;
}

}  // namespace test
