#pragma once
#include "engine/scene/Component.h"

// "从相册选择" beside the camera entry, where the platform has a photo picker (the browser
// page): the photo the player picks goes the way of a photo dropped on the desktop window,
// with the same refusals. Hidden where there is no picker.
class AlbumButton : public engine::Component {
public:
    void Awake() override;
    void OnAlbumClick();
};
