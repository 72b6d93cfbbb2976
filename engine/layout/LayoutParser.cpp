#include "engine/layout/LayoutParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>

#include "engine/layout/LayoutRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

const std::set<std::string, std::less<>> kElements = {"image", "label", "button", "slider", "scroll",
                                                      "list",  "anim",  "audio",  "component"};
constexpr int kMaxDepth = 24;  // a template that includes itself must not recurse forever

bool IsShape(const std::string& sprite) { return sprite.rfind("ui:", 0) == 0; }

}  // namespace

std::optional<std::vector<NodeLayout>> LayoutParser::Parse(const std::string& resourcePath, std::string& error) {
    const std::string file = resourcePath + ".xml";
    const auto text = Resources::LoadText(resourcePath);
    if (!text) {
        error = file + ": missing layout";
        return std::nullopt;
    }
    pugi::xml_document doc;
    const auto result = doc.load_buffer(text->data(), text->size());
    LayoutParser parser(file, *text);
    if (!result) {
        const auto line = std::count(text->begin(), text->begin() + std::min<ptrdiff_t>(result.offset, text->size()), '\n') + 1;
        error = file + ":" + std::to_string(line) + ": " + result.description();
        return std::nullopt;
    }
    std::vector<NodeLayout> roots;
    const pugi::xml_node top = doc.child("layout");
    if (!top) {
        error = file + ":1: the root element must be <layout>";
        return std::nullopt;
    }
    for (const pugi::xml_node& n : top.children()) {
        if (n.type() != pugi::node_element) continue;
        if (std::string_view(n.name()) != "node") {
            parser.Fail(n, "unknown element '" + std::string(n.name()) + "'");
            error = parser.error_;
            return std::nullopt;
        }
        roots.emplace_back();
        if (!parser.ParseNode(n, roots.back(), 0)) {
            error = parser.error_;
            return std::nullopt;
        }
    }
    return roots;
}

std::string LayoutParser::Where(const pugi::xml_node& xml) const {
    const auto offset = std::min<ptrdiff_t>(xml.offset_debug(), static_cast<ptrdiff_t>(text_.size()));
    return file_ + ":" + std::to_string(std::count(text_.begin(), text_.begin() + std::max<ptrdiff_t>(offset, 0), '\n') + 1);
}

bool LayoutParser::Fail(const pugi::xml_node& xml, const std::string& what) {
    error_ = Where(xml) + ": " + what;
    return false;
}

LayoutAttributes LayoutParser::AttributesOf(const pugi::xml_node& xml) {
    LayoutAttributes a;
    for (const pugi::xml_attribute& attr : xml.attributes()) a.Set(attr.name(), attr.value());
    return a;
}

bool LayoutParser::LoadSprite(const pugi::xml_node& xml, const std::string& name, std::shared_ptr<Sprite>& out) {
    out = Sprite::Of(Resources::LoadBitmap(name));
    return out ? true : Fail(xml, "missing resource '" + name + "'");
}

bool LayoutParser::ParseNode(const pugi::xml_node& xml, NodeLayout& out, int depth) {
    if (depth > kMaxDepth) return Fail(xml, "templates nest too deep");
    out.attributes = AttributesOf(xml);
    out.where = Where(xml);
    for (const pugi::xml_node& child : xml.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view kind = child.name();
        if (kind == "node") {
            out.children.emplace_back();
            if (!ParseNode(child, out.children.back(), depth + 1)) return false;
        } else if (kind == "prefab") {
            std::string error;
            const std::string src = child.attribute("src").value();
            auto parsed = Parse(src, error);
            if (!parsed || parsed->size() != 1) return Fail(child, "cannot use template '" + src + "'" + (error.empty() ? "" : " (" + error + ")"));
            NodeLayout layout = std::move(parsed->front());
            // Attributes on <prefab> override the template's own (name, pos, ...).
            const LayoutAttributes overrides = AttributesOf(child);
            for (const auto& [k, v] : overrides.all())
                if (k != "src") layout.attributes.Set(k, v);
            out.children.push_back(std::move(layout));
        } else if (!ParseElement(child, out, depth)) {
            return false;
        }
    }
    return true;
}

bool LayoutParser::ParseElement(const pugi::xml_node& xml, NodeLayout& owner, int) {
    const std::string kind = xml.name();
    if (!kElements.count(kind)) return Fail(xml, "unknown element '" + kind + "'");
    ElementLayout e{kind, AttributesOf(xml), nullptr, {}, nullptr, Where(xml)};
    if (kind == "component" && !LayoutRegistry::HasComponent(e.attributes.Get("type")))
        return Fail(xml, "unknown component '" + e.attributes.Get("type") + "'");
    for (const char* handlerKey : {"onClick", "onChange"}) {
        const std::string handler = e.attributes.Get(handlerKey);
        if (!handler.empty() && !LayoutRegistry::HasHandler(handler)) return Fail(xml, "unknown handler '" + handler + "'");
    }
    if (kind == "image" && e.attributes.Has("sprite")) {
        const std::string sprite = e.attributes.Get("sprite");
        if (!IsShape(sprite) && !LoadSprite(xml, sprite, e.sprite)) return false;
    }
    if (kind == "audio" && e.attributes.Has("clip")) {
        e.clip = AudioClip::Load(e.attributes.Get("clip"));
        if (!e.clip) return Fail(xml, "missing resource '" + e.attributes.Get("clip") + "'");
    }
    if (kind == "anim" && e.attributes.Has("frames")) {
        std::string list = e.attributes.Get("frames");
        for (size_t start = 0; start <= list.size();) {
            const size_t comma = std::min(list.find(',', start), list.size());
            const std::string name = list.substr(start, comma - start);
            if (!name.empty()) {
                e.frames.emplace_back();
                if (!LoadSprite(xml, name, e.frames.back())) return false;
            }
            start = comma + 1;
        }
    }
    owner.elements.push_back(std::move(e));
    return true;
}

}  // namespace engine
