#include "game/gallery/ManObj.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/config/ConfigManager.h"

namespace {

// A bubble keeps this far from the screen's sides.
constexpr float kScreenMargin = 12;
// The font's line advance, in font sizes.
constexpr float kLineHeight = 1.3f;

// The characters of a UTF-8 text, each as its own bytes.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        n = std::min(n, text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// A character beyond the basic plane takes two UTF-16 units.
int UnitsOf(std::string_view character) { return character.size() == 4 ? 2 : 1; }

bool OpensNoLine(std::string_view character) {
    static constexpr std::string_view kClosing[] = {"，", "。", "！", "？", "、", "；", "：", "…", "”",
                                                    "’",  "）", "》", "!",  "?",  ",",  ".",  ")"};
    return std::find(std::begin(kClosing), std::end(kClosing), character) != std::end(kClosing);
}

}  // namespace

int ManObj::Units(const std::string& text) {
    int units = 0;
    for (std::string_view c : Characters(text)) units += UnitsOf(c);
    return units;
}

std::vector<std::string> ManObj::BubbleLines(const std::string& phrase) {
    const auto chars = Characters(phrase);
    const int total = Units(phrase);
    if (total == 0) return {};
    const int lineCount = (total + kLineUnits - 1) / kLineUnits;
    const int perLine = (total + lineCount - 1) / lineCount;
    std::vector<std::string> lines(1);
    int units = 0;
    for (std::string_view c : chars) {
        const bool full = units + UnitsOf(c) > perLine;
        // Closing punctuation stays with the text it closes, even one past the line's length.
        if (full && !OpensNoLine(c)) {
            lines.emplace_back();
            units = 0;
        }
        lines.back() += c;
        units += UnitsOf(c);
    }
    return lines;
}

std::string ManObj::TypedText(const std::vector<std::string>& lines, int shown) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        for (std::string_view c : Characters(lines[i])) {
            if (shown < UnitsOf(c)) break;
            shown -= UnitsOf(c);
            out += c;
        }
    }
    return out;
}

void ManObj::Init(const SpriteDict* man_dict) {
    man_dict_ = man_dict;
    engine::Node* b = node().Find("body");
    engine::Node* h = node().Find("head");
    body = b ? b->GetComponent<engine::Image>() : nullptr;
    head = h ? h->GetComponent<engine::Image>() : nullptr;
    words_bg = node().Find("word");
    engine::Node* text = words_bg ? words_bg->Find("Text") : nullptr;
    words = text ? text->GetComponent<engine::Label>() : nullptr;
    box_ = words_bg ? words_bg->Find("box") : nullptr;
    if (!body || !head || !words_bg || !words || !box_) {
        engine::Log::Error("the visitor " + node().Path() +
                           " needs \"body\", \"head\" and a bubble \"word\" with \"box\" and \"Text\"");
        return;
    }
    padding_ = (box_->size() - text->size()) / 2;
    text_x_ = text->localPosition().x - box_->localPosition().x;
    words_bg->SetActive(false);
}

void ManObj::OnCreateObj() {
    gender = engine::Random::Range(0, 1);
    const int looks = gender == 0 ? kMenLooks : kWomenLooks;
    const std::string kind = gender == 0 ? "man_" : "woman_";
    body_string = kind + std::to_string(engine::Random::Range(1, looks));
    head_string = kind + "head_" + std::to_string(engine::Random::Range(1, looks));
    Show(body, body_string);
    Show(head, head_string);
}

void ManObj::Show(engine::Image* image, const std::string& name) const {
    if (!image || !man_dict_) return;
    const auto it = man_dict_->find(name);
    if (it == man_dict_->end()) {
        engine::Log::Error("no visitor figure man/" + name);
        return;
    }
    image->SetSprite(it->second);
}

// A bubble left up when the visitor was hidden goes before it shows again: speech starts anew.
void ManObj::OnEnable() {
    if (words_bg) words_bg->SetActive(false);
    StartRoutine(Chatter());
}

void ManObj::Say() {
    if (isSaying || !isActiveAndEnabled()) return;
    isSaying = true;
    StartRoutine(Speak());
}

// Hidden with the visitor, the bubble is out of sight at once. This also runs while the scene
// is torn down, when the visitor's children and the figures may be gone already: it touches
// neither.
void ManObj::OnDisable() {
    StopAllRoutines();
    isSaying = false;
}

engine::Routine ManObj::Chatter() {
    for (;;) {
        co_await engine::Wait(engine::Random::Range(kPauseMin, kPauseMax));
        if (!isSaying && engine::Random::Range(0, 100) > kSpeakAbove) Say();
        if (engine::Random::Range(0, 100) < kFaceBelow) {
            Show(head, head_string + "_1");
            co_await engine::Wait(engine::Random::Range(kFaceMin, kFaceMax));
            Show(head, head_string);
        }
    }
}

std::string ManObj::DrawPhrase() const {
    const auto& phrases = ConfigManager::words_manager;
    const int count = phrases ? static_cast<int>(phrases->dict.size()) : 0;
    if (count == 0) return {};
    const Config_Words* row = phrases->GetData(engine::Random::Range(1, count));
    if (!row) engine::Log::Error("Config_Words has gaps: its ids must run from 1 to " + std::to_string(count));
    return row ? row->words : std::string();
}

engine::Routine ManObj::Speak() {
    if (!words_bg || !words) {
        isSaying = false;
        co_return;
    }
    // The phrase is chosen before the bubble pops, so it pops at the phrase's size.
    const std::string phrase = DrawPhrase();
    const auto lines = BubbleLines(phrase);
    words->text.clear();
    words_bg->SetActive(true);
    FitBubble(lines);
    words_bg->SetLocalScale({0, 0});
    engine::Tween::Scale(*words_bg, {1, 1}, static_cast<float>(kPopSeconds));
    co_await engine::Wait(kPopSeconds);
    const int length = Units(phrase);
    for (int c = 0; c <= length; ++c) {
        co_await engine::Wait(kTypeSeconds);
        words->text = TypedText(lines, c);
    }
    co_await engine::Wait(kReadSeconds);
    isSaying = false;
    words_bg->SetActive(false);
}

// Sizes the box to the phrase's lines, its lower left corner where the layout has it, and
// slides it sideways, tail in place, until it lies within the screen.
void ManObj::FitBubble(const std::vector<std::string>& lines) {
    int widest = 1;
    for (const std::string& line : lines) widest = std::max(widest, Units(line));
    const float font = words->fontSize;
    const engine::Vec2 textSize{(static_cast<float>(widest) + 0.15f) * font,
                                static_cast<float>(std::max<size_t>(lines.size(), 1)) * font * kLineHeight};
    const engine::Vec2 boxSize = textSize + padding_ * 2;
    const engine::Vec2 corner = box_->localPosition() - box_->size() / 2;

    const float scale = words_bg->parent() ? words_bg->parent()->WorldScale().x : 1.f;
    // The canvas has its origin at the screen's centre.
    const float left = words_bg->WorldPosition().x + engine::Screen::kWidth / 2 + corner.x * scale;
    const float right = left + boxSize.x * scale;
    float shift = 0;
    if (right > engine::Screen::kWidth - kScreenMargin) shift = engine::Screen::kWidth - kScreenMargin - right;
    if (left + shift < kScreenMargin) shift = kScreenMargin - left;
    const float offset = scale > 0 ? shift / scale : 0;

    const engine::Vec2 centre{corner.x + offset + boxSize.x / 2, corner.y + boxSize.y / 2};
    box_->SetSize(boxSize);
    box_->SetLocalPosition(centre);
    words->node().SetSize(textSize);
    words->node().SetLocalPosition({centre.x + text_x_, centre.y});
}
