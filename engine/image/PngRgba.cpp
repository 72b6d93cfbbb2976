#include "engine/image/PngRgba.h"

#include <csetjmp>

#include <png.h>

namespace engine {
namespace {

// libpng reports a fatal error by jumping back to the call that set the jump point; the
// functions that set it hold nothing that needs destroying.
struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    static void Error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void Warning(png_structp, png_const_charp) {}
};

// Whether the picture is one this decoder gives exactly as SDL_image does: 8-bit channels,
// red, green, blue and maybe alpha, not interlaced, no transparent colour (which SDL_image
// turns into a colour key).
bool ReadHeader(Reader& r, std::FILE* file, int width, int height) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_init_io(r.png, file);
    png_read_info(r.png, r.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(r.png, r.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGB_ALPHA) ||
        interlace != PNG_INTERLACE_NONE || png_get_valid(r.png, r.info, PNG_INFO_tRNS) ||
        w != static_cast<png_uint_32>(width) || h != static_cast<png_uint_32>(height))
        return false;
    if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(r.png, r.info);
    return png_get_rowbytes(r.png, r.info) == 4 * static_cast<size_t>(width);
}

bool ReadRows(Reader& r, png_bytepp rows) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_read_image(r.png, rows);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> PngRgba::Decode(std::FILE* file, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    Reader r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &Reader::Error, &Reader::Warning);
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    if (!r.info || !ReadHeader(r, file, width, height)) return std::nullopt;
    std::vector<std::uint8_t> rgba(4 * static_cast<size_t>(width) * height);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = &rgba[4 * y * static_cast<size_t>(width)];
    if (!ReadRows(r, rows.data())) return std::nullopt;
    return rgba;
}

}  // namespace engine
