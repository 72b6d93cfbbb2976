#include "game/catalogue/ThumbnailCache.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/board/ColorKey.h"
#include "game/board/TextureItem.h"
#include "game/config/Config_Texture.h"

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
    Entry& entry = Entries()[path + picture.name];
    if (entry.sprite && entry.record == record) return entry.sprite;
    try {
        const TextureItem item(path, picture.name);
        entry.sprite = engine::Sprite::Of(Build(item, picture.id == kFullColourPicture));
        entry.record = std::move(record);
    } catch (const TextureItem::LoadError&) {
        engine::Log::Warning("catalogue: no picture " + path + picture.name);
        Entries().erase(path + picture.name);
        return nullptr;
    }
    return entry.sprite;
}

std::shared_ptr<engine::Bitmap> ThumbnailCache::Build(const TextureItem& picture, bool fullColour) {
    std::vector<engine::Color> pixels = picture.GetPixels();
    // Nothing painted yet: no cell needs its key looked up.
    const bool anyPainted = !picture.pixels_state.empty();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            engine::Color& c = pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * picture.width];
            if (c.a == 0) {
                c = engine::Color::White();
                continue;
            }
            if (fullColour || (anyPainted && picture.GetPixelState(TextureItem::ProgressKey(x, y)))) continue;
            const float g = ColorKey::Gray(c);
            c = engine::Color(g, g, g, 1);
        }
    auto thumbnail = std::make_shared<engine::Bitmap>(picture.width, picture.height);
    thumbnail->pointFilter = true;
    thumbnail->SetPixels(std::move(pixels));
    return thumbnail;
}
