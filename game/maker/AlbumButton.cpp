/*
 * Matches the button's visibility to the picker's availability once, in Awake, and opens the
 * picker on a click.
 */
#include "game/maker/AlbumButton.h"

#include "engine/platform/PhotoPicker.h"
#include "engine/scene/Node.h"
#include "game/core/MediaManager.h"

void AlbumButton::Awake() { node().SetActive(engine::PhotoPicker::Available()); }

void AlbumButton::OnAlbumClick() {
    MediaManager::Play("button");
    engine::PhotoPicker::Open();
}
