#include "game/catalogue/ThumbnailCache.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "game/config/Config_Texture.h"
#include "game/picture/ColorKey.h"
#include "game/picture/TextureItem.h"

std::unordered_map<std::string, ThumbnailCache::Entry>& ThumbnailCache::Entries() {
    static std::unordered_map<std::string, Entry> entries;
    return entries;
}

std::optional<std::string> ThumbnailCache::Record(const std::string& name) {
    if (!engine::Prefs::HasKey(name)) return std::nullopt;
    return engine::Prefs::GetString(name);
}

std::shared_ptr<engine::Sprite> ThumbnailCache::Get(const std::string& path, const Config_Texture& picture) {
    std::optional<std::string> record = Record(picture.name);
    const std::string resource = "Textures/" + path + picture.name;
    Entry& entry = Entries()[resource];
    if (entry.sprite && entry.record == record) return entry.sprite;
    const auto image = engine::Resources::LoadBitmap(resource);
    if (!image) {
        engine::Log::Warning("catalogue: no picture " + path + picture.name);
        Entries().erase(resource);
        return nullptr;
    }
    entry.sprite = engine::Sprite::Of(Build(*image, record.value_or(""), picture.id == kFullColourPicture));
    entry.record = std::move(record);
    return entry.sprite;
}

// The picture's progress record read as the board reads it, but into a flag per cell: one
// look at each key rather than a lookup per pixel, of which a 64 x 64 picture has 4096.
std::shared_ptr<engine::Bitmap> ThumbnailCache::Build(const engine::Bitmap& picture, std::string_view record,
                                                      bool fullColour) {
    const int w = picture.width(), h = picture.height();
    std::vector<bool> painted(static_cast<size_t>(w) * h);
    if (!fullColour)
        for (const std::string& key : TextureItem::RecordKeys(record))
            if (const auto cell = CellOf(key); cell && cell->x < w && cell->y < h)
                painted[static_cast<size_t>(cell->x) + static_cast<size_t>(cell->y) * w] = true;
    std::vector<engine::Color> pixels = picture.GetPixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        engine::Color& c = pixels[i];
        if (c.a == 0 || !(fullColour || painted[i])) c = ColorKey::GreyLook(c);
    }
    auto thumbnail = std::make_shared<engine::Bitmap>(w, h);
    thumbnail->pointFilter = true;
    thumbnail->SetPixels(std::move(pixels));
    return thumbnail;
}

// Exactly the keys TextureItem::ProgressKey writes: the row, a comma, the column, both plain
// decimals without sign or leading zeros. Any other text names no cell, as on the board.
std::optional<ThumbnailCache::Cell> ThumbnailCache::CellOf(std::string_view key) {
    const auto whole = [](std::string_view digits, int& out) {
        if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return false;
        out = 0;
        for (const char d : digits) {
            if (d < '0' || d > '9') return false;
            out = out * 10 + (d - '0');
        }
        return true;
    };
    const size_t comma = key.find(',');
    Cell cell;
    if (comma == std::string_view::npos || !whole(key.substr(0, comma), cell.y) ||
        !whole(key.substr(comma + 1), cell.x))
        return std::nullopt;
    return cell;
}
