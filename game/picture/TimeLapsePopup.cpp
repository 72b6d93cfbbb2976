/*
 * Finds or builds a single pop-up under the topmost node of the caller's tree, then loads the
 * picture and passes its time-lapse to the child player. OpenFinished checks the finished list,
 * calls Of for the pop-up and Play for the content, and returns the pop-up only if both succeed.
 * Closing merely deactivates the node, so the next request finds it by name and uses it again.
 */
#include "game/picture/TimeLapsePopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/ui/Button.h"
#include "game/config/Config_Texture.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/picture/TextureItem.h"
#include "game/picture/TimeLapsePlayer.h"

void TimeLapsePopup::RequireParts(engine::PartCheck& parts) const {
    parts.Child<TimeLapsePlayer>("picture", "TimeLapsePlayer")
        .Child<engine::Button>("btn_close_timelapse", "Button")
        .Child<engine::Button>("shade", "Button");
}

void TimeLapsePopup::Awake() {
    // Find's result is used unchecked, so the template must hold the children listed in
    // RequireParts.
    player_ = node().Find("picture")->GetComponent<TimeLapsePlayer>();
    for (const char* closer : {"btn_close_timelapse", "shade"}) {
        auto* button = node().Find(closer)->GetComponent<engine::Button>();
        // Clearing first leaves each button with this one listener, so a tap closes once.
        button->RemoveAllListeners();
        button->AddListener([this] { Close(); });
    }
}

TimeLapsePopup* TimeLapsePopup::Of(engine::Node& from) {
    engine::Node* root = &from;
    while (root->parent()) root = root->parent();
    engine::Node* popup = nullptr;
    // Only direct children of the root are searched, which is where Instantiate is told to put the
    // pop-up.
    for (size_t i = 0; i < root->childCount() && !popup; ++i)
        if (root->child(i)->name() == kNodeName) popup = root->child(i);
    if (!popup) popup = engine::Layouts::Instantiate(kTemplate, root);
    if (!popup) {
        engine::Log::Error(std::string("the time-lapse pop-up cannot be built from ") + kTemplate + ": " +
                           engine::Layouts::lastError());
        return nullptr;
    }
    popup->SetAsLastSibling();  // over whatever opened since it was built
    return popup->GetComponent<TimeLapsePopup>();
}

TimeLapsePopup* TimeLapsePopup::OpenFinished(engine::Node& from, const Config_Texture& picture,
                                             const std::string& categoryPath) {
    // Tested before Of, so an unfinished picture never causes the pop-up to be built.
    if (std::find(GameData::finished_list.begin(), GameData::finished_list.end(), picture.id) ==
        GameData::finished_list.end())
        return nullptr;
    TimeLapsePopup* popup = Of(from);
    if (!popup || !popup->Play(categoryPath, picture.name)) return nullptr;
    MediaManager::Play("button");
    return popup;
}

bool TimeLapsePopup::Play(const std::string& categoryPath, const std::string& name) {
    try {
        // Loaded before the node is activated: a LoadError jumps to the handler, which hides a
        // pop-up that was just built or still open on an earlier picture.
        const TextureItem picture(categoryPath, name);
        node().SetActive(true);
        player_->Play(TimeLapse(picture));
        return true;
    } catch (const TextureItem::LoadError& e) {
        engine::Log::Error(std::string("the time-lapse pop-up cannot show a picture: ") + e.what());
        node().SetActive(false);
        return false;
    }
}

void TimeLapsePopup::Close() {
    MediaManager::Play("button");
    node().SetActive(false);
}
