/*
 * Loads a picture from the resources or from a file and restores its painted cells from the
 * preference store. Both constructors set the name and then go through Take, which checks the
 * image before reading the record. SaveData writes the cells back under the same name, in the
 * order they were first painted.
 */
#include "game/picture/TextureItem.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"

TextureItem::TextureItem(const std::string& path, const std::string& name) {
    // Set before Take, because ReadRecord uses it as the preference key.
    texture_name = name;
    Take(engine::Resources::LoadBitmap("Textures/" + path + name), "Textures/" + path + name);
}

TextureItem::TextureItem(const std::string& fullPath) {
    texture_name = fullPath;
    Take(engine::Bitmap::LoadFile(fullPath, {.maxSide = kLargestSide}), fullPath);
}

void TextureItem::Take(std::shared_ptr<engine::Bitmap> image, const std::string& source) {
    if (!image) throw LoadError("no picture at " + source);
    // Either side over the limit refuses the picture: 256 x 256 passes, 257 x 10 throws. Nothing
    // has been stored in the members yet except the name.
    if (image->width() > kLargestSide || image->height() > kLargestSide)
        throw LoadError(source + " is larger than a board of " + std::to_string(kLargestSide) + " x " +
                        std::to_string(kLargestSide) + " cells");
    texture = std::move(image);
    width = texture->width();
    height = texture->height();
    ReadRecord();
}

void TextureItem::ReadRecord() {
    if (!engine::Prefs::HasKey(texture_name)) return;
    // Keys are added in record order, which the map preserves, so saving again does not reorder
    // them. A repeated key keeps its first place.
    for (const std::string& key : RecordKeys(engine::Prefs::GetString(texture_name))) SetPixelState(key);
}

// What follows the last colon is never a key, so a record cut short loses only its
// unfinished key.
std::vector<std::string> TextureItem::RecordKeys(std::string_view record) {
    std::vector<std::string> keys;
    // "3,4:3,5:3," yields "3,4" and "3,5"; the last piece has no colon and is dropped.
    for (size_t begin = 0, colon; (colon = record.find(':', begin)) != std::string_view::npos; begin = colon + 1)
        keys.emplace_back(record.substr(begin, colon - begin));
    return keys;
}

void TextureItem::SaveData() const {
    std::string record;
    // An estimate only: "12,34:" takes six characters and "255,255:" eight, and the string grows
    // if needed.
    record.reserve(pixels_state.size() * 7);
    for (const auto& [key, painted] : pixels_state) {
        record += key;
        record += ':';
    }
    engine::Prefs::SetString(texture_name, record);
}

std::shared_ptr<engine::Sprite> TextureItem::GetSprite() const { return engine::Sprite::Of(texture, {0, 0}, 100); }

std::string TextureItem::ProgressKey(int x, int y) { return std::to_string(y) + ',' + std::to_string(x); }
