#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Label;
}
class Config_ClassifyData;
class TextureCellManager;

// One category row of the catalogue: the category's name and picture count over its
// sideways list of pictures. A reused view is renamed after the category it now shows ("Animals").
class ClassifyCell : public engine::Component {
public:
    void RequireParts(engine::PartCheck& parts) const override;
    void SetData(const Config_ClassifyData& data);

private:
    engine::Label* name_text = nullptr;
    TextureCellManager* textureCellManager = nullptr;
    engine::Label* count_text_ = nullptr;  // how many pictures the row holds
    bool found_ = false;
};
