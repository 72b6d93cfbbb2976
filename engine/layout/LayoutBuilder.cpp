/*
 * Builds a live node tree from parsed layouts: each node gets its properties, then its elements as
 * components, then its children by recursion. Values of nodes, images and labels are converted
 * from text at first use and cached in the layout, so building it again skips that work. Controls
 * keep handler and target names and resolve them at each call. The two checks go through lists
 * filled while building, so they come after it, while the built nodes and their layouts are still
 * alive.
 */
#include "engine/layout/LayoutBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoopAnimation.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Any other text, a misspelling included, centers.
TextAlign AlignOf(const std::string& s) {
    if (s == "left") return TextAlign::Left;
    if (s == "right") return TextAlign::Right;
    return TextAlign::Center;
}

// Runs the handler on the named target (looked up now: targets may be rebuilt), or on the
// nearest ancestor of the control that has it.
void Call(Node& control, const std::string& handler, const std::string& target, float value) {
    // A named target is the only node tried: if it lacks the handler, the search does not climb
    // from there.
    if (!target.empty()) {
        Node* t = SceneManager::Get().Find(target);
        if (!t || !LayoutRegistry::Invoke(handler, *t, value))
            Log::Error("handler " + handler + " not found on " + target);
        return;
    }
    // The climb starts at the control itself, so a handler on its own node wins over one on a
    // panel above.
    for (Node* n = &control; n; n = n->parent())
        if (LayoutRegistry::Invoke(handler, *n, value)) return;
    Log::Error("no node above " + control.Path() + " has handler " + handler);
}

// The first call fills the cache inside the layout and later calls return it, so attributes
// changed after that have no effect here. The returned reference points into the layout and lives
// no longer than it.
const NodeValues& ValuesOf(const NodeLayout& layout) {
    if (layout.values) return *layout.values;
    const LayoutAttributes& a = layout.attributes;
    return layout.values.emplace(NodeValues{
        .name = a.Get("name", "Node"),
        .position = a.GetVec2("pos"),
        .scale = a.GetVec2("scale", {1, 1}),
        .size = a.GetVec2("size"),
        .pivot = a.GetVec2("pivot", {0.5f, 0.5f}),
        .tag = a.Get("tag"),
        .clip = a.GetBool("clip"),
        .contained = a.GetBool("contained"),
        .active = a.GetBool("active", true),
        .space = a.Get("space") == "ui" ? Space::UI : Space::World,
    });
}

// Cached in the same way. AddElement asks for these values only for images and labels; the other
// kinds read their attributes directly.
const ElementValues& ValuesOf(const ElementLayout& e) {
    if (e.values) return *e.values;
    const LayoutAttributes& a = e.attributes;
    ElementValues v;
    if (e.kind == "image") {
        v.color = a.GetColor("color");
        v.raycast = a.GetBool("raycast", true);
        v.grey = a.GetBool("grey");
        v.preserveAspect = a.GetBool("preserveAspect");
        // Cuts the prefix "ui:", so "ui:rect" becomes "rect". AddElement ignores the shape when
        // the parser has loaded a sprite.
        v.shape = a.Get("sprite", "ui:rect").substr(3);
    } else if (e.kind == "label") {
        v.text = a.Get("text");
        v.fontSize = a.GetFloat("size", 36);
        v.color = a.GetColor("color", Color::Black());
        v.align = AlignOf(a.Get("align", "center"));
        v.bold = a.GetBool("bold");
        v.balanced = a.GetBool("balance");
        // Unlike an image, a label is no raycast target unless the layout asks for it.
        v.raycast = a.GetBool("raycast", false);
    }
    return e.values.emplace(std::move(v));
}

}  // namespace

// The returned node is itself still inactive. Its "active" attribute is applied by the enclosing
// call that adds it to a parent, so for the outermost node activation is left to the caller.
std::unique_ptr<Node> LayoutBuilder::Build(const NodeLayout& layout, bool isRoot) {
    const NodeValues& v = ValuesOf(layout);
    auto node = std::make_unique<Node>(v.name);
    // Built inactive: hooks run once the whole tree exists, so Awake can find children.
    node->SetActive(false);
    node->SetLocalPosition(v.position);
    node->SetLocalScale(v.scale);
    node->SetSize(v.size);
    node->SetPivot(v.pivot);
    node->tag = v.tag;
    node->clipsChildren = v.clip;
    node->contained = v.contained;
    // On a nested node the attribute is ignored.
    if (isRoot) node->space = v.space;
    for (const ElementLayout& e : layout.elements) AddElement(*node, e);
    // Made before the children, their list lies in memory between the node and them, where
    // the renderer's walk through thousands of board cells reads it on its way.
    node->ReserveChildren(layout.children.size());
    for (const NodeLayout& child : layout.children) {
        auto built = Build(child, false);
        Node& ref = node->AddChild(std::move(built));
        // Set while this node is still inactive, so a child marked active waits for the rest of
        // the tree.
        ref.SetActive(ValuesOf(child).active);
    }
    return node;
}

// Adds the component for one element. A kind without a branch here would add nothing, but the
// parser refuses unknown kinds.
void LayoutBuilder::AddElement(Node& node, const ElementLayout& e) {
    const LayoutAttributes& a = e.attributes;
    if (e.kind == "image") {
        const ElementValues& v = ValuesOf(e);
        auto& image = node.AddComponent<Image>();
        image.color = v.color;
        image.raycastTarget = v.raycast;
        image.grey = v.grey;
        image.preserveAspect = v.preserveAspect;
        if (e.sprite) image.sprite = e.sprite;
        else image.shape = v.shape;
    } else if (e.kind == "label") {
        const ElementValues& v = ValuesOf(e);
        auto& label = node.AddComponent<Label>();
        label.text = v.text;
        label.fontSize = v.fontSize;
        label.color = v.color;
        label.align = v.align;
        label.bold = v.bold;
        label.balanced = v.balanced;
        label.raycastTarget = v.raycast;
    } else if (e.kind == "button") {
        auto& button = node.AddComponent<Button>();
        // Without the attribute the button keeps its own default.
        if (a.Has("interactable")) button.SetInteractable(a.GetBool("interactable", true));
        Bind(node, e);
    } else if (e.kind == "slider") {
        auto& slider = node.AddComponent<Slider>();
        slider.minValue = a.GetFloat("min", 0);
        slider.maxValue = a.GetFloat("max", 1);
        slider.wholeNumbers = a.GetBool("whole");
        // Comes after the range, whose minimum is the fallback, and before Bind, so the starting
        // value calls no handler.
        slider.SetValueWithoutNotify(a.GetFloat("value", slider.minValue));
        Bind(node, e);
    } else if (e.kind == "scroll") {
        node.AddComponent<ScrollArea>().Configure(a);
    } else if (e.kind == "list") {
        node.AddComponent<RecyclingListView>();
    } else if (e.kind == "anim") {
        auto& anim = node.AddComponent<LoopAnimation>();
        anim.framesPerSecond = a.GetFloat("fps", 8);
        anim.pulseAmount = a.GetFloat("pulse", 0.08f);
        anim.frames = e.frames;
    } else if (e.kind == "audio") {
        auto& source = node.AddComponent<AudioSource>();
        source.clip = e.clip;
        source.loop = a.GetBool("loop");
        source.volume = a.GetFloat("volume", 1);
    } else if (e.kind == "component") {
        // Create returns null for an unregistered type. The parser has already refused such
        // elements, so the result is used unchecked.
        auto component = LayoutRegistry::Create(a.Get("type"));
        // Configure runs before Attach, so a component's override must not count on having a node
        // yet.
        component->Configure(a);
        // The raw pointer is taken before ownership moves to the node; CheckParts uses it later,
        // so the node must still hold the component then.
        components_.push_back({component.get(), &e});
        node.Attach(std::move(component));
    }
}

// Connects a control to its handler by name and records the binding for CheckBindings. The control
// must already be on the node, as it is found there by type.
void LayoutBuilder::Bind(Node& node, const ElementLayout& e) {
    const LayoutAttributes& a = e.attributes;
    const std::string target = a.Get("target");
    // The parser lets onClick only on a button and onChange only on a slider.
    if (const std::string handler = a.Get("onClick"); !handler.empty()) {
        // One handler can serve several buttons that differ only in what they pass (tabs).
        const float arg = a.GetFloat("arg", 0);
        // The strings are copied into the callback, but the node is held by reference and must
        // outlive it. Three tabs can share one int handler: arg="2" travels as 2.0f and the
        // registry casts it back to 2.
        if (auto* button = node.GetComponent<Button>())
            button->AddListener([&node, handler, target, arg] { Call(node, handler, target, arg); });
        bindings_.push_back({&node, handler, target, e.where});
    }
    if (const std::string handler = a.Get("onChange"); !handler.empty()) {
        // Passes on the slider's current value, where a button passes its fixed argument.
        if (auto* slider = node.GetComponent<Slider>())
            slider->onValueChanged = [&node, handler, target](float v) { Call(node, handler, target, v); };
        bindings_.push_back({&node, handler, target, e.where});
    }
}

// Run this once the built nodes can be found through SceneManager. It proves only that the target
// exists; a target without the handler is logged when the control is used.
bool LayoutBuilder::CheckBindings(std::string& error) const {
    for (const Binding& b : bindings_) {
        // Without a target the handler is searched upward from the control at call time, so there
        // is no name to look up.
        if (b.target.empty()) continue;
        if (!SceneManager::Get().Find(b.target)) {
            error = b.where + ": unknown target '" + b.target + "' for handler '" + b.handler + "'";
            return false;
        }
    }
    return true;
}

// Covers just the components made from <component> elements, since AddElement records no others.
// Each one states its needs to a PartCheck on its own node, and an empty answer from Missing means
// that all were met.
bool LayoutBuilder::CheckParts(std::string& error) const {
    for (const Built& b : components_) {
        PartCheck check(b.component->node());
        b.component->RequireParts(check);
        if (const std::string missing = check.Missing(); !missing.empty()) {
            error = b.element->where + ": " + b.element->attributes.Get("type") + " on " + b.component->node().Path() +
                    " needs " + missing;
            return false;
        }
    }
    return true;
}

}  // namespace engine
