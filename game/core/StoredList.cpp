/*
 * Splits comma-separated text into its pieces and writes integers back in the same form.
 */
#include "game/core/StoredList.h"

std::vector<std::string> StoredList::Pieces(std::string_view text) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        if (!piece.empty()) pieces.emplace_back(piece);
        // Without a comma, npos + 1 would wrap to 0 and keep the same text forever, so the rest
        // becomes empty.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return pieces;
}

std::string StoredList::Join(const std::vector<int>& values) {
    std::string text;
    for (const int value : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(value);
    }
    return text;
}
