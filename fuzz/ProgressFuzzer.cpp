// The stored texts of the player's progress on any input: a picture's record of painted
// cells, and the integer lists and numbers the progress keeps.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/config/DecimalParser.h"
#include "game/core/StoredList.h"
#include "game/picture/TextureItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t keyed = 0;
    for (const std::string& key : TextureItem::RecordKeys(text)) keyed += key.size() + 1;
    if (keyed > size) __builtin_trap();  // the keys are pieces of the record
    for (const std::string& piece : StoredList::Pieces(text)) {
        if (piece.empty()) __builtin_trap();
        QoFramework::DecimalParser::Parse<int>(piece);
        QoFramework::DecimalParser::Parse<std::int64_t>(piece);
    }
    return 0;
}
