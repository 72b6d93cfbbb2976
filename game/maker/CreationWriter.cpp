/*
 * Encodes a picture as PNG, hands the bytes to the sink or the atomic file writer, and turns a
 * failure into a log line and a text for the player. The sink is static, so setting one affects
 * every later save.
 */
#include "game/maker/CreationWriter.h"

#include <cerrno>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "game/config/Texts.h"

CreationWriter::Sink CreationWriter::sink_;

void CreationWriter::UseSink(Sink sink) { sink_ = std::move(sink); }

bool CreationWriter::Save(const engine::RgbImage& picture, const std::filesystem::path& file, std::string& toast) {
    const std::vector<std::uint8_t> png = picture.EncodePng();
    if (png.empty()) {
        engine::Log::Error("creation not saved, the picture cannot be encoded: " + file.string());
        toast = Texts::Get(kCannotEncode);
        return false;
    }
    std::error_code error;
    // Whichever writer runs has to fill error when it returns false, since the log line and the
    // toast are both drawn from it.
    const bool written = sink_ ? sink_(file, png, error) : engine::AtomicFile::Write(file, png, error);
    if (written) return true;
    engine::Log::Error("creation not saved: " + file.string() + ": " + error.message());
    toast = FailureText(error);
    return false;
}

std::string CreationWriter::FailureText(const std::error_code& error) {
    // Errno constants have their meaning only in the generic category; the same number in another
    // category may be a different error.
    if (error.category() == std::generic_category()) {
        switch (error.value()) {
            case ENOSPC:
            case EDQUOT:
            case EFBIG:
                return Texts::Get(kDiskFull);
            default:
                break;
        }
    }
    return Texts::Get(kCannotWrite);
}
