/*
 * Turns one category's data into a visible row: a node name, a title, a picture count and the
 * sideways list. SetData finds the parts on its first call, rewrites the texts on each call, and
 * finally hands the category id to the TextureCellManager on the same node, which fetches the
 * pictures itself.
 */
#include "game/catalogue/ClassifyCell.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/ui/Label.h"
#include "game/catalogue/TextureCellManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/Texts.h"

namespace {

// The category's folder without its slash: "Animals/" names the row "Animals".
std::string RowName(const Config_Classify& category) {
    std::string name = category.path;
    while (!name.empty() && name.back() == '/') name.pop_back();
    // A path that is empty or only slashes leaves no name, so category 3 falls back to classify_3.
    return name.empty() ? "classify_" + std::to_string(category.id) : name;
}

}  // namespace

void ClassifyCell::RequireParts(engine::PartCheck& parts) const {
    parts.Child<engine::Label>("ClassifyName", "Label").Child<TextureCellManager>("", "TextureCellManager");
}

void ClassifyCell::SetData(const Config_ClassifyData& data) {
    if (!found_) {
        found_ = true;
        engine::Node* label = node().Find("ClassifyName");
        name_text = label ? label->GetComponent<engine::Label>() : nullptr;
        // The count label is optional: RequireParts does not ask for it and its absence is not
        // logged.
        engine::Node* count = node().Find("count");
        count_text_ = count ? count->GetComponent<engine::Label>() : nullptr;
        textureCellManager = node().GetComponent<TextureCellManager>();
        if (!name_text || !textureCellManager)
            engine::Log::Error("the category row " + node().Path() + " misses its name label or its picture list");
    }
    const Config_Classify* category = ConfigManager::classify ? ConfigManager::classify->GetData(data.id) : nullptr;
    // A missing table row is logged, but the pictures are still listed under a blank title.
    if (!category)
        engine::Log::Error("the category " + std::to_string(data.id) + " has pictures but no row in its table");
    node().SetName(category ? RowName(*category) : "classify_" + std::to_string(data.id));
    if (name_text) name_text->text = category ? category->classify : "";
    if (count_text_)
        count_text_->text = Texts::Format("category_count", {{"count", std::to_string(data.texture_list.size())}});
    if (textureCellManager) textureCellManager->Init(data.id);
}
