#include "game/catalogue/TextureCell.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/catalogue/ThumbnailCache.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/core/HomeScreen.h"
#include "game/core/MediaManager.h"
#include "game/core/SceneId.h"
#include "game/picture/TimeLapsePopup.h"

bool TextureCell::IsOpen(const Config_Texture& picture) {
    return picture.ilock == 0 || engine::Prefs::HasKey(picture.name);
}

void TextureCell::RequireParts(engine::PartCheck& parts) const {
    parts.Child<engine::Button>("thumbnail", "Button").Child<engine::Image>("thumbnail", "Image");
    for (const char* mark : {"star2", "star3", "star4", "star5", "lock"}) parts.Child(mark);
}

void TextureCell::FindParts() {
    found_ = true;
    const engine::PartFinder parts(node(), "the picture cell");
    if (engine::Node* thumbnail = parts.Find("thumbnail")) {
        button = thumbnail->GetComponent<engine::Button>();
        image = thumbnail->GetComponent<engine::Image>();
    }
    if (button) {
        button->RemoveAllListeners();
        button->AddListener([this] { OnTextureClick(); });
        button->SetLongPressListener([this] { OnTextureLongPress(); });
    }
    star_2 = parts.Find("star2");
    star_3 = parts.Find("star3");
    star_4 = parts.Find("star4");
    star_5 = parts.Find("star5");
    ilock = parts.Find("lock");
    for (int i = 0; i < kStarMarks; ++i) slots_[i] = node().Find("slots/slot" + std::to_string(i + 2));
}

void TextureCell::SetData(const Config_Texture& data) {
    _data = data;
    if (!found_) FindParts();
    node().SetName(data.name);
    ShowStars(data.level);
    if (ilock) ilock->SetActive(!IsOpen(data));
    ShowThumbnail();
}

// Level 2 adds the second star, and so on up to five; six, the most a picture has, shows
// like five. Levels off the scale show the nearest end of it rather than what the view
// showed for its previous picture.
void TextureCell::ShowStars(int level) {
    const int stars = std::clamp(level, 1, kStarMarks + 1);
    engine::Node* marks[kStarMarks] = {star_2, star_3, star_4, star_5};
    for (int i = 0; i < kStarMarks; ++i) {
        if (marks[i]) marks[i]->SetActive(stars >= i + 2);
        if (slots_[i]) slots_[i]->SetActive(stars < i + 2);
    }
}

std::string TextureCell::CategoryPath() const {
    const Config_Classify* category =
        ConfigManager::classify ? ConfigManager::classify->GetData(_data.classify) : nullptr;
    if (!category) {
        engine::Log::Error("the picture " + _data.name + " names the category " + std::to_string(_data.classify) +
                           ", which the category table does not have");
        return "";
    }
    return category->path;
}

// A picture missing from the resources shows an empty card: the view's last thumbnail
// belongs to another picture.
void TextureCell::ShowThumbnail() {
    if (image) image->sprite = ThumbnailCache::Get(CategoryPath(), _data);
}

void TextureCell::OnTextureClick() {
    MediaManager::Play("button");
    if (!IsOpen(_data)) {
        OpenUnlockDialog();
        return;
    }
    GameData::texture_name = _data.name;
    GameData::texture_path = CategoryPath();
    GameData::texture_id = _data.id;
    engine::SceneManager::Get().LoadScene(kBoardScene);
}

// A picture not finished keeps still: it has no painting to play back yet.
void TextureCell::OnTextureLongPress() {
    if (const std::string path = CategoryPath(); !path.empty()) TimeLapsePopup::OpenFinished(node(), _data, path);
}

void TextureCell::OpenUnlockDialog() {
    GameData::unlock = ilock;
    GameData::unlock_name = _data.name;
    GameData::unlock_path = CategoryPath();
    if (HomeScreen* home = HomeScreen::Current()) home->OpenUnlockPanel(_data.ilock, _data.level);
}
