#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/ui/Sprite.h"

namespace engine {

// One parsed element of a layout, ready to be built many times without reading XML again.
struct ElementLayout {
    std::string kind;  // image, label, button, slider, scroll, list, anim, component
    LayoutAttributes attributes;
    std::shared_ptr<Sprite> sprite;                 // image: the loaded resource, if any
    std::vector<std::shared_ptr<Sprite>> frames;    // anim
    std::shared_ptr<AudioClip> clip;                // audio
    std::string where;                              // "file:line" for messages
};

struct NodeLayout {
    LayoutAttributes attributes;
    std::vector<ElementLayout> elements;
    std::vector<NodeLayout> children;
    std::string where;
};

}  // namespace engine
