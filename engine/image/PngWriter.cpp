#include "engine/image/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void OnPngError(png_structp png, png_const_charp message) {
    Log::Error(std::string("PNG writer: ") + message);
    std::longjmp(png_jmpbuf(png), 1);
}

void OnPngWarning(png_structp, png_const_charp message) { Log::Warning(std::string("PNG writer: ") + message); }

}  // namespace

namespace {

// One row in the file's layout: RGB or RGBA in that order. A plain loop here is much faster
// than the encoder's own per-pixel transforms.
void PackRow(const std::uint8_t* in, int width, PngWriter::Order order, PngWriter::Alpha alpha, std::uint8_t* out) {
    const int r = order == PngWriter::Order::Rgba ? 0 : 2, b = 2 - r;
    const bool keep = alpha == PngWriter::Alpha::Keep;
    for (int x = 0; x < width; ++x, in += 4) {
        *out++ = in[r];
        *out++ = in[1];
        *out++ = in[b];
        if (keep) *out++ = in[3];
    }
}

}  // namespace

bool PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::uint8_t* pixels, int pitch,
                      Order order, Alpha alpha) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        Log::Error("cannot open " + file.string() + " for writing");
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        Log::Error("cannot start the PNG writer");
        return false;
    }
    // Made before the jump point, so no object with a destructor is skipped by longjmp.
    const int channels = alpha == Alpha::Keep ? 4 : 3;
    std::vector<std::uint8_t> row(static_cast<size_t>(width) * channels);
    volatile bool written = false;  // kept across the error jump
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out.get());
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(png, info, width, height, 8, alpha == Alpha::Keep ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            PackRow(pixels + static_cast<size_t>(y) * pitch, width, order, alpha, row.data());
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = std::fflush(out.get()) == 0;
    }
    png_destroy_write_struct(&png, &info);
    if (!written) Log::Error("cannot write PNG " + file.string());
    return written;
}

}  // namespace engine
