#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/image/Bitmap.h"
#include "engine/ui/Sprite.h"

struct Config_Texture;

// The catalogue's thumbnails: each picture as the player left it, painted cells in colour
// and the rest grey. Building one walks every pixel, so each is kept for the whole process
// and built again only when the picture's progress record is no longer the one it was built
// from: scrolling back and forth costs a look at the record, and a return from the board
// rebuilds just the picture that was painted.
class ThumbnailCache {
public:
    // The tutorial's picture always shows in full colour.
    static constexpr int kFullColourPicture = 186;

    // The thumbnail of a catalogue picture in the folder `path`; nullptr, logged, when its
    // image is not among the resources.
    static std::shared_ptr<engine::Sprite> Get(const std::string& path, const Config_Texture& picture);
    // Transparent pixels white, the cells the progress record names in their colour, the
    // others grey.
    static std::shared_ptr<engine::Bitmap> Build(const engine::Bitmap& picture, std::string_view record,
                                                 bool fullColour);

    struct Cell {
        int x = 0, y = 0;
    };
    // The cell a progress key names; none for text that names no cell.
    static std::optional<Cell> CellOf(std::string_view key);

    static size_t size() { return Entries().size(); }
    // Tests stand in for a fresh process with this.
    static void Clear() { Entries().clear(); }

private:
    struct Entry {
        std::optional<std::string> record;  // none: the picture had no record
        std::shared_ptr<engine::Sprite> sprite;
    };
    static std::unordered_map<std::string, Entry>& Entries();
    static std::optional<std::string> Record(const std::string& name);
};
