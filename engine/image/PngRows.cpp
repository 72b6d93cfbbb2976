/*
 * Decodes a PNG through libpng into rows of three bytes a pixel. Open sets up the conversions and
 * the size, and ReadRow then delivers rows in order. Plain pictures are decoded a row at a time;
 * interlaced ones are decoded whole into whole_ at the first ReadRow and copied out from there.
 * Each function that runs the decoder sets its own jump point first.
 */
#include "engine/image/PngRows.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

namespace engine {

// libpng reports a fatal error by jumping back to the call that failed (png_jmpbuf); the
// functions that set the jump point hold nothing that needs destroying.
struct PngRows::Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string message;

    // The error pointer is the Decoder given to png_create_read_struct. The text is copied before
    // the jump, because libpng's buffer may not outlive it, and libpng does not allow this handler
    // to return.
    static void Error(png_structp png, png_const_charp message) {
        static_cast<Decoder*>(png_get_error_ptr(png))->message = message;
        png_longjmp(png, 1);
    }
    static void Warning(png_structp, png_const_charp) {}
};

PngRows::PngRows(std::unique_ptr<ReadableFile> file) : file_(std::move(file)), decoder_(std::make_unique<Decoder>()) {}

// Open can give up before either struct exists, hence both tests. file_ is destroyed after this
// body, so the stream outlives the decoder.
PngRows::~PngRows() {
    if (decoder_->png) png_destroy_read_struct(&decoder_->png, decoder_->info ? &decoder_->info : nullptr, nullptr);
}

std::unique_ptr<PngRows> PngRows::Open(std::unique_ptr<ReadableFile> file, std::string& reason) {
    // Made before the jump point and not reassigned after it, so the error path can still return
    // normally and let rows free the decoder and file.
    std::unique_ptr<PngRows> rows(new PngRows(std::move(file)));
    Decoder& d = *rows->decoder_;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, &Decoder::Error, &Decoder::Warning);
    d.info = d.png ? png_create_info_struct(d.png) : nullptr;
    if (!d.info) {
        reason = "PNG: out of memory";
        return nullptr;
    }
    // An error in any libpng call below comes back here with a non-zero value.
    if (setjmp(png_jmpbuf(d.png))) {
        reason = "PNG: " + d.message;
        return nullptr;
    }
    png_init_io(d.png, rows->file_->stream());
    png_read_info(d.png, d.info);
    // Every kind of PNG to 8-bit red, green and blue: palettes and low bit depths expanded,
    // 16-bit channels cut to their high byte, grey spread over the three, alpha dropped.
    png_set_expand(d.png);
    png_set_strip_16(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_strip_alpha(d.png);
    // Interlaced rows are complete only after the last pass, so they cannot be handed out as they
    // are read.
    rows->interlaced_ = png_get_interlace_type(d.png, d.info) != PNG_INTERLACE_NONE;
    if (rows->interlaced_) png_set_interlace_handling(d.png);
    // Applies the conversions requested above to the reported layout; they must all be set before
    // it, and the row size is only meaningful after it.
    png_read_update_info(d.png, d.info);
    rows->width_ = static_cast<int>(png_get_image_width(d.png, d.info));
    rows->height_ = static_cast<int>(png_get_image_height(d.png, d.info));
    // Callers supply exactly three bytes a pixel, 300 for a width of 100. A longer row would run
    // past their buffer.
    if (png_get_rowbytes(d.png, d.info) != 3 * static_cast<size_t>(rows->width_)) {
        reason = "PNG: an unexpected row layout";
        return nullptr;
    }
    return rows;
}

bool PngRows::ReadInterlaced() {
    Decoder& d = *decoder_;
    whole_.resize(3 * static_cast<size_t>(width_) * height_);
    std::vector<png_bytep> rows(static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) rows[static_cast<size_t>(y)] = &whole_[3 * static_cast<size_t>(y) * width_];
    png_bytepp at = rows.data();
    // The jump point from Open died when Open returned, so it has to be set anew before libpng is
    // called.
    if (setjmp(png_jmpbuf(d.png))) {
        error_ = "PNG: " + d.message;
        return false;
    }
    png_read_image(d.png, at);
    return true;
}

bool PngRows::ReadRow(std::uint8_t* rgb) {
    if (interlaced_) {
        if (whole_.empty() && !ReadInterlaced()) return false;
        if (next_ >= height_) return false;
        // next_ moves on with each copy; at a width of 100, row 2 starts at byte 600.
        std::memcpy(rgb, &whole_[3 * static_cast<size_t>(next_++) * width_], 3 * static_cast<size_t>(width_));
        return true;
    }
    Decoder& d = *decoder_;
    if (setjmp(png_jmpbuf(d.png))) {
        error_ = "PNG: " + d.message;
        return false;
    }
    // libpng writes straight into the caller's buffer. The null is the second row buffer, needed
    // only to display interlaced passes.
    png_read_row(d.png, rgb, nullptr);
    return true;
}

}  // namespace engine
