#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace engine {

// What an image or label element sets, read from its attribute texts once: a template built
// thousands of times (the board's cells) parses no number or colour again.
struct ElementValues {
    Color color;
    bool raycast = false;
    bool grey = false;            // image
    bool preserveAspect = false;  // image
    std::string shape;            // image without a sprite
    std::string text;             // label
    float fontSize = 36;          // label
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool balanced = false;
};

// One parsed element of a layout, ready to be built many times without reading XML again.
struct ElementLayout {
    std::string kind;  // image, label, button, slider, scroll, list, anim, component
    LayoutAttributes attributes;
    std::shared_ptr<Sprite> sprite;               // image: the loaded resource, if any
    std::vector<std::shared_ptr<Sprite>> frames;  // anim
    std::shared_ptr<AudioClip> clip;              // audio
    std::string where;                            // "file:line" for messages
    // Filled by the builder the first time it builds the element.
    mutable std::optional<ElementValues> values;
};

// A node's own attributes, read from their texts once.
struct NodeValues {
    std::string name;
    Vec2 position;
    Vec2 scale;
    Vec2 size;
    Vec2 pivot;
    std::string tag;
    bool clip = false;
    bool contained = false;
    bool active = true;
    Space space = Space::World;  // read on roots
};

struct NodeLayout {
    LayoutAttributes attributes;
    std::vector<ElementLayout> elements;
    std::vector<NodeLayout> children;
    std::string where;
    // Filled by the builder the first time it builds the node.
    mutable std::optional<NodeValues> values;
};

}  // namespace engine
