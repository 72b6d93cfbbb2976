/*
 * Reads layout XML into NodeLayout trees by recursive descent. One parser object handles the text
 * of one file; a <prefab> starts another for its template, and both share one Reading with the
 * open templates and those already read. A failure stores its message and returns false through
 * every level, so the caller gets either the whole layout or none. When a template fails, its
 * message is put in brackets inside the message of the <prefab> that included it.
 */
#include "engine/layout/LayoutParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>

#include "engine/layout/LayoutRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// LayoutBuilder::AddElement has a branch for each of these names; one added only here would parse
// but build nothing.
const std::set<std::string, std::less<>> kElements = {"image", "label", "button", "slider",   "scroll",
                                                      "list",  "anim",  "audio",  "component"};

// Searching backward from position 0 can match only at the start, so this is a prefix test:
// "ui:rect" is a shape, "icons/rect" a resource.
bool IsShape(const std::string& sprite) { return sprite.rfind("ui:", 0) == 0; }

// A <node> or <prefab> child becomes a child node; any other element belongs to its node.
bool IsNodeKind(const pugi::xml_node& xml) {
    const std::string_view kind = xml.name();
    return kind == "node" || kind == "prefab";
}

// Writes an include cycle for a message: a chain of a and b with a last gives "a -> b -> a".
std::string Joined(const std::vector<std::string>& chain, const std::string& last) {
    std::string text;
    for (const std::string& link : chain) text += link + " -> ";
    return text + last;
}

}  // namespace

// The text and the reading are kept by reference and must outlive the parser. The line breaks are
// collected once, in rising order, as the binary search in LineAt requires.
LayoutParser::LayoutParser(std::string file, const std::string& text, Reading& reading, int depth)
    : file_(std::move(file)), text_(text), reading_(reading), depth_(depth) {
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) lineEnds_.push_back(i);
}

std::optional<std::vector<NodeLayout>> LayoutParser::Parse(const std::string& resourcePath, std::string& error) {
    // Each call starts with an empty Reading, so parsed templates are shared within one layout but
    // not between calls.
    Reading reading;
    return Read(resourcePath, reading, 0, error);
}

std::optional<std::vector<NodeLayout>> LayoutParser::ParseText(const std::string& file, const std::string& text,
                                                               std::string& error) {
    // The given name opens the chain as a resource path would, so a <prefab> with that same name
    // counts as a cycle.
    Reading reading{{file}, {}};
    return LayoutParser(file, text, reading, 0).Roots(error);
}

std::optional<std::vector<NodeLayout>> LayoutParser::Read(const std::string& resourcePath, Reading& reading, int depth,
                                                          std::string& error) {
    const auto text = Resources::LoadText(resourcePath);
    if (!text) {
        error = resourcePath + ".xml: missing layout";
        return std::nullopt;
    }
    // The path stays on the chain only while its file is parsed and is taken off on failure too.
    // Two includes of one template side by side are therefore no cycle, but one inside the other
    // is.
    reading.chain.push_back(resourcePath);
    auto roots = LayoutParser(resourcePath + ".xml", *text, reading, depth).Roots(error);
    reading.chain.pop_back();
    return roots;
}

std::optional<std::vector<NodeLayout>> LayoutParser::Roots(std::string& error) {
    pugi::xml_document doc;
    const auto result = doc.load_buffer(text_.data(), text_.size());
    if (!result) {
        error = file_ + ":" + std::to_string(LineAt(result.offset)) + ": " + result.description();
        return std::nullopt;
    }
    const pugi::xml_node top = doc.child("layout");
    if (!top) {
        error = file_ + ":1: the root element must be <layout>";
        return std::nullopt;
    }
    std::vector<NodeLayout> roots;
    for (const pugi::xml_node& n : top.children()) {
        if (n.type() != pugi::node_element) continue;
        // A <prefab> is refused at the top level, because Include needs an owner node to add to.
        // The reference from emplace_back is used only until its node is parsed, so later growth
        // of the list does no harm.
        const bool ok = std::string_view(n.name()) == "node"
                            ? ParseNode(n, roots.emplace_back(), depth_)
                            : Fail(n, "unknown element '" + std::string(n.name()) + "'");
        if (!ok) {
            error = error_;
            return std::nullopt;
        }
    }
    return roots;
}

int LayoutParser::LineAt(std::ptrdiff_t offset) const {
    const auto at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
    return 1 + static_cast<int>(std::lower_bound(lineEnds_.begin(), lineEnds_.end(), at) - lineEnds_.begin());
}

std::string LayoutParser::Where(const pugi::xml_node& xml) const {
    return file_ + ":" + std::to_string(LineAt(xml.offset_debug()));
}

// Always false, so a caller can record the error and give up in a single return.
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
    // Decoded when first drawn: the pictures of panels that start hidden cost nothing at start.
    out = Sprite::OfResource(name, Where(xml));
    return out ? true : Fail(xml, "missing resource '" + name + "'");
}

bool LayoutParser::ParseNode(const pugi::xml_node& xml, NodeLayout& out, int depth) {
    // Top nodes of the outermost file have depth 0, so 24 is the last depth accepted. The limit
    // also bounds the recursion here and in LayoutBuilder::Build.
    if (depth > kMaxDepth)
        return Fail(xml, "nodes nest deeper than " + std::to_string(kMaxDepth) + " (templates included)");
    out.attributes = AttributesOf(xml);
    out.where = Where(xml);
    // Room for every child first: a growing list would move whole subtrees each time.
    size_t nodes = 0, elements = 0;
    for (const pugi::xml_node& child : xml.children())
        if (child.type() == pugi::node_element) ++(IsNodeKind(child) ? nodes : elements);
    out.children.reserve(nodes);
    out.elements.reserve(elements);
    for (const pugi::xml_node& child : xml.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view kind = child.name();
        bool ok = true;
        // The child is parsed in its final place in the list, so no finished subtree is copied or
        // moved.
        if (kind == "node") ok = ParseNode(child, out.children.emplace_back(), depth + 1);
        else if (kind == "prefab") ok = Include(child, out, depth + 1);
        else ok = ParseElement(child, out);
        if (!ok) return false;
    }
    return true;
}

// A template read in place, one level below its <prefab>, with that element's attributes
// (name, pos, ...) over the template's own.
bool LayoutParser::Include(const pugi::xml_node& xml, NodeLayout& owner, int depth) {
    const std::string src = xml.attribute("src").value();
    const auto& chain = reading_.chain;
    // Checked before the template is read, so a cycle is reported by name instead of running on to
    // the depth limit.
    if (std::find(chain.begin(), chain.end(), src) != chain.end())
        return Fail(xml, "template '" + src + "' includes itself: " + Joined(chain, src));
    // A template read once reads the same wherever it is included at the same depth: it
    // cannot include any of the templates open here without having included itself.
    auto known = reading_.templates.find({src, depth});
    // Depth is part of the key because a template that fits at depth 3 may pass the nesting limit
    // at depth 20.
    if (known == reading_.templates.end()) {
        std::string error;
        auto parsed = Read(src, reading_, depth, error);
        // The template stands for one child, so it must have exactly one top node. With none or
        // several, error stays empty and the message carries no bracketed reason.
        if (!parsed || parsed->size() != 1)
            return Fail(xml, "cannot use template '" + src + "'" + (error.empty() ? "" : " (" + error + ")"));
        known = reading_.templates.emplace(std::pair{src, depth}, std::move(parsed->front())).first;
    }
    // This is a copy, so the overrides below change one instance and the stored template keeps its
    // own values for the next include.
    NodeLayout& layout = owner.children.emplace_back(known->second);
    const LayoutAttributes overrides = AttributesOf(xml);
    // With pos="1,2" in the template and pos="5,0" on the <prefab>, the node gets "5,0";
    // attributes the <prefab> does not name stay as the template has them.
    for (const auto& [k, v] : overrides.all())
        if (k != "src") layout.attributes.Set(k, v);
    return true;
}

bool LayoutParser::ParseElement(const pugi::xml_node& xml, NodeLayout& owner) {
    const std::string kind = xml.name();
    if (!kElements.count(kind)) return Fail(xml, "unknown element '" + kind + "'");
    // Sprite, frames and clip start empty and are filled below for the kinds that use them; the
    // cached values are left for the builder.
    ElementLayout e{kind, AttributesOf(xml), nullptr, {}, nullptr, Where(xml), {}};
    // Component types must be registered before a layout is parsed, not just before it is built.
    // The same goes for the handlers checked next.
    if (kind == "component" && !LayoutRegistry::HasComponent(e.attributes.Get("type")))
        return Fail(xml, "unknown component '" + e.attributes.Get("type") + "'");
    for (const auto& [handlerKey, control] : {std::pair{"onClick", "button"}, std::pair{"onChange", "slider"}}) {
        const std::string handler = e.attributes.Get(handlerKey);
        if (handler.empty()) continue;
        if (kind != control)
            return Fail(xml, std::string(handlerKey) + " belongs on a <" + control + ">, not on <" + kind + ">");
        if (!LayoutRegistry::HasHandler(handler)) return Fail(xml, "unknown handler '" + handler + "'");
    }
    if (kind == "image" && e.attributes.Has("sprite")) {
        const std::string sprite = e.attributes.Get("sprite");
        // For a shape e.sprite stays null, which tells the builder to use the shape name instead.
        if (!IsShape(sprite) && !LoadSprite(xml, sprite, e.sprite)) return false;
    }
    if (kind == "audio" && e.attributes.Has("clip")) {
        e.clip = AudioClip::Load(e.attributes.Get("clip"));
        if (!e.clip) return Fail(xml, "missing resource '" + e.attributes.Get("clip") + "'");
    }
    if (kind == "anim" && e.attributes.Has("frames")) {
        std::string list = e.attributes.Get("frames");
        // Empty names are skipped: in "a,,b" start goes 0, 2, 3 and ends at 5, giving the frames a
        // and b. Without a further comma, the end of the list closes the last name.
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
    // Added only after every check has passed, so a refused element never joins its node.
    owner.elements.push_back(std::move(e));
    return true;
}

}  // namespace engine
