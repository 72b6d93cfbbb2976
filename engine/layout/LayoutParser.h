#pragma once
#include <map>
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
    // The same for layout text that is not a resource; `file` names it in messages.
    static std::optional<std::vector<NodeLayout>> ParseText(const std::string& file, const std::string& text,
                                                            std::string& error);

    // Nodes nest at most this deep, counting those of included templates.
    static constexpr int kMaxDepth = 24;

private:
    // One layout being read: the templates open, outermost first (an include already among
    // them is a cycle), and those read so far by name and depth, which later includes of the
    // same template copy instead of reading the file again.
    struct Reading {
        std::vector<std::string> chain;
        std::map<std::pair<std::string, int>, NodeLayout> templates;
    };

    LayoutParser(std::string file, const std::string& text, Reading& reading, int depth);
    static std::optional<std::vector<NodeLayout>> Read(const std::string& resourcePath, Reading& reading, int depth,
                                                       std::string& error);
    std::optional<std::vector<NodeLayout>> Roots(std::string& error);
    bool ParseNode(const pugi::xml_node& xml, NodeLayout& out, int depth);
    bool ParseElement(const pugi::xml_node& xml, NodeLayout& owner);
    bool Include(const pugi::xml_node& xml, NodeLayout& owner, int depth);
    bool Fail(const pugi::xml_node& xml, const std::string& what);
    std::string Where(const pugi::xml_node& xml) const;
    int LineAt(std::ptrdiff_t offset) const;
    static LayoutAttributes AttributesOf(const pugi::xml_node& xml);
    bool LoadSprite(const pugi::xml_node& xml, const std::string& name, std::shared_ptr<Sprite>& out);

    std::string file_;
    const std::string& text_;
    std::vector<std::size_t> lineEnds_;  // offsets of the text's line breaks, for line numbers
    Reading& reading_;
    int depth_;  // of this file's top nodes
    std::string error_;
};

}  // namespace engine
