#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/ui/Sprite.h"
#include "game/picture/Map.h"

// One picture: its image and the cells the player has painted correctly, read from and
// written to the preference store under the picture's name (or, for a player-made picture,
// its full file path). The record's mere existence tells other screens the picture was opened.
class TextureItem {
public:
    // The image could not be loaded: there is no picture to show.
    struct LoadError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The most cells a board holds across or down; a larger picture is refused.
    static constexpr int kLargestSide = 256;

    // A catalogue picture: the resource "Textures/" + path + name, path ending in a slash.
    TextureItem(const std::string& path, const std::string& name);
    // A player-made picture: the image file at fullPath.
    explicit TextureItem(const std::string& fullPath);

    std::shared_ptr<engine::Bitmap> texture;
    Map<std::string, std::uint8_t> pixels_state;
    std::string texture_name;
    std::int32_t width = 0;
    std::int32_t height = 0;

    std::vector<engine::Color> GetPixels() const { return texture->GetPixels(); }
    std::uint8_t GetPixelState(const std::string& key) const { return pixels_state.ContainsKey(key) ? 1 : 0; }
    void SetPixelState(const std::string& key) { pixels_state.Add(key, 1); }
    void SaveData() const;
    std::shared_ptr<engine::Sprite> GetSprite() const;
    const std::shared_ptr<engine::Bitmap>& GetTexture() const { return texture; }

    // Row first: row 12, column 7 is "12,7".
    static std::string ProgressKey(int x, int y);
    // The keys of a stored record, in order: every piece before a colon.
    static std::vector<std::string> RecordKeys(std::string_view record);

private:
    void Take(std::shared_ptr<engine::Bitmap> image, const std::string& source);
    void ReadRecord();
};
