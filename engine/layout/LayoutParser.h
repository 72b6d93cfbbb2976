#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/NodeLayout.h"

namespace pugi {
class xml_node;
}

namespace engine {

// Reads a layout file into layouts, checking every name against the registry and every
// resource against the assets, so a bad layout fails whole with file, line and name.
class LayoutParser {
public:
    // The top-level <node> elements of a layout resource ("layouts/board", "prefabs/pixels").
    static std::optional<std::vector<NodeLayout>> Parse(const std::string& resourcePath, std::string& error);

private:
    LayoutParser(std::string file, const std::string& text) : file_(std::move(file)), text_(text) {}
    bool ParseNode(const pugi::xml_node& xml, NodeLayout& out, int depth);
    bool ParseElement(const pugi::xml_node& xml, NodeLayout& owner, int depth);
    bool Fail(const pugi::xml_node& xml, const std::string& what);
    std::string Where(const pugi::xml_node& xml) const;
    static LayoutAttributes AttributesOf(const pugi::xml_node& xml);
    bool LoadSprite(const pugi::xml_node& xml, const std::string& name, std::shared_ptr<Sprite>& out);

    std::string file_;
    const std::string& text_;
    std::string error_;
};

}  // namespace engine
