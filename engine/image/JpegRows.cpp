#include "engine/image/JpegRows.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace engine {
namespace {

constexpr int kExifMarker = JPEG_APP0 + 1;

}  // namespace

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the call that failed. The functions that set the jump point hold nothing that needs
// destroying, so the jump skips no destructor.
struct JpegRows::Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed;
    char message[JMSG_LENGTH_MAX] = {};
    bool created = false;
    bool cmyk = false;
    std::vector<JSAMPLE> cmykRow;

    static void Exit(j_common_ptr info) {
        auto* self = static_cast<Decoder*>(info->client_data);
        (*info->err->format_message)(info, self->message);
        std::longjmp(self->failed, 1);
    }
    static void Quiet(j_common_ptr) {}  // warnings (a picture cut short is filled in grey) go unsaid
};

JpegRows::JpegRows(std::unique_ptr<ReadableFile> file)
    : file_(std::move(file)), decoder_(std::make_unique<Decoder>()) {}

JpegRows::~JpegRows() {
    if (decoder_->created) jpeg_destroy_decompress(&decoder_->info);
}

std::unique_ptr<JpegRows> JpegRows::Open(std::unique_ptr<ReadableFile> file, std::string& reason) {
    std::unique_ptr<JpegRows> rows(new JpegRows(std::move(file)));
    Decoder& d = *rows->decoder_;
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = &Decoder::Exit;
    d.errors.output_message = &Decoder::Quiet;
    d.info.client_data = &d;
    if (setjmp(d.failed)) {
        reason = std::string("JPEG: ") + d.message;
        return nullptr;
    }
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_stdio_src(&d.info, rows->file_->stream());
    jpeg_save_markers(&d.info, kExifMarker, 0xFFFF);
    jpeg_read_header(&d.info, TRUE);
    // (an APP1 segment may also be XMP, which names no orientation here)
    for (jpeg_saved_marker_ptr m = d.info.marker_list; m && rows->orientation_.tag() == 1; m = m->next)
        if (m->marker == kExifMarker) rows->orientation_ = ExifOrientation::FromApp1(m->data, m->data_length);
    d.cmyk = d.info.num_components == 4;
    d.info.out_color_space = d.cmyk ? JCS_CMYK : JCS_RGB;
    d.info.quantize_colors = FALSE;
    jpeg_start_decompress(&d.info);
    rows->width_ = static_cast<int>(d.info.output_width);
    rows->height_ = static_cast<int>(d.info.output_height);
    if (d.cmyk) d.cmykRow.resize(4 * static_cast<size_t>(rows->width_));
    return rows;
}

bool JpegRows::ReadRow(std::uint8_t* rgb) {
    Decoder& d = *decoder_;
    if (setjmp(d.failed)) {
        error_ = std::string("JPEG: ") + d.message;
        return false;
    }
    JSAMPROW row = d.cmyk ? d.cmykRow.data() : rgb;
    if (jpeg_read_scanlines(&d.info, &row, 1) != 1) {
        error_ = "JPEG: a row could not be read";
        return false;
    }
    if (!d.cmyk) return true;
    // Inverted CMYK: each colour is its ink times the black, both stored as 255 for none.
    for (int x = 0; x < width_; ++x) {
        const JSAMPLE* p = &d.cmykRow[4 * static_cast<size_t>(x)];
        for (int c = 0; c < 3; ++c) rgb[3 * x + c] = static_cast<std::uint8_t>((p[c] * p[3] + 127) / 255);
    }
    return true;
}

}  // namespace engine
