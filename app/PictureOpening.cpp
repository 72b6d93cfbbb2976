/*
 * Checks the picture named on the command line and, if it can be opened, writes its path, name and
 * id to GameData for the board to start with. Both functions write these fields only after their
 * last check, so a refusal leaves GameData as it was and gives the reason instead.
 */
#include "app/PictureOpening.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/picture/TextureItem.h"

namespace {

// The picture table's id for a name in a category folder; 0 when the table has none.
int CatalogueId(const std::string& folder, const std::string& name) {
    // Either table may be absent; the picture then counts as not listed.
    if (!ConfigManager::config_texture || !ConfigManager::classify) return 0;
    for (const Config_Texture& t : ConfigManager::config_texture->dict) {
        // The same name may stand in several categories, so a match on the name alone does not end
        // the search; the folder must match too.
        if (t.name != name) continue;
        const Config_Classify* c = ConfigManager::classify->GetData(t.classify);
        if (c && c->path == folder) return t.id;
    }
    return 0;
}

// Whether the board can show the file; if not, why, in the loader's own words.
bool BoardCanShow(const std::string& file, std::string& why) {
    // Must exist before the probe is built, so that it catches what the loader logs. The last line
    // logged becomes the reason, or the exception's text when nothing was logged.
    const engine::LogCapture said;
    try {
        const TextureItem probe(file);
        return true;
    } catch (const TextureItem::LoadError& e) {
        why = said.Lines().empty() ? e.what() : said.Lines().back();
        return false;
    }
}

}  // namespace

bool HandOverCataloguePicture(const std::string& folderAndName, std::string& reason) {
    // Splits at the last slash, which stays with the folder: "Animals/animal_001" gives "Animals/"
    // and "animal_001". CatalogueId compares the folder in that form.
    const size_t slash = folderAndName.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == folderAndName.size()) {
        reason = "--open needs FOLDER/NAME, e.g. Animals/animal_001";
        return false;
    }
    const std::string folder = folderAndName.substr(0, slash + 1);
    const std::string name = folderAndName.substr(slash + 1);
    if (!engine::Resources::Resolve("Textures/" + folder + name, {".png", ".jpg", ".jpeg"})) {
        reason = "--open: no picture Textures/" + folderAndName + " in the assets";
        return false;
    }
    GameData::texture_path = folder;
    GameData::texture_name = name;
    GameData::texture_id = CatalogueId(folder, name);
    return true;
}

bool HandOverPlayerPicture(const std::string& file, std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        reason = "--open-file: no such file " + file;
        return false;
    }
    // A picture the board refuses would only play an empty board.
    std::string why;
    if (!BoardCanShow(file, why)) {
        reason = "--open-file: " + why;
        return false;
    }
    GameData::texture_path = std::filesystem::absolute(file).lexically_normal().string();
    // A player's picture has no catalogue name, and its id is -1, whereas a catalogue picture
    // missing from the table gets 0.
    GameData::texture_name.reset();
    GameData::texture_id = -1;
    return true;
}
