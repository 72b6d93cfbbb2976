#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Label;
class Node;
class Sprite;
}  // namespace engine

// A gallery visitor: a body and a head drawn at random from a few men and women. While
// shown it now and then changes its face for a moment and now and then says a phrase from
// the phrase table in a speech bubble, typed one character at a time. Hiding it (or its
// floor) silences it at once.
class ManObj : public engine::Component {
public:
    using SpriteDict = std::map<std::string, std::shared_ptr<engine::Sprite>>;

    static constexpr int kMenLooks = 5;
    static constexpr int kWomenLooks = 4;
    static constexpr int kPauseMin = 2, kPauseMax = 8;  // whole seconds between thoughts
    static constexpr int kSpeakAbove = 40;              // of a draw 0..100
    static constexpr int kFaceBelow = 55;               // of a draw 0..100
    static constexpr int kFaceMin = 1, kFaceMax = 2;    // whole seconds the changed face lasts
    static constexpr double kPopSeconds = 0.2;
    static constexpr double kTypeSeconds = 0.05;
    static constexpr double kReadSeconds = 2.5;
    static constexpr int kLineUnits = 6;  // the bubble's widest line, in characters

    // A phrase in the bubble's lines: no line longer than kLineUnits characters (counted as
    // UTF-16 units), lines as even as the phrase allows, and no line opening with closing
    // punctuation.
    static std::vector<std::string> BubbleLines(const std::string& phrase);
    // The first `shown` characters of those lines, every line break kept, so the bubble
    // does not reflow while it types.
    static std::string TypedText(const std::vector<std::string>& lines, int shown);
    static int Units(const std::string& text);

    // Finds "head", "body", "word" and the bubble's "Text"; figures come from `man_dict`.
    void Init(const SpriteDict* man_dict);
    void OnCreateObj();
    // Starts a phrase, unless one is under way or the visitor is hidden.
    void Say();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Chatter();
    engine::Routine Speak();
    void Show(engine::Image* image, const std::string& name) const;
    void FitBubble(const std::vector<std::string>& lines);
    std::string DrawPhrase() const;

    engine::Image* body = nullptr;
    engine::Image* head = nullptr;
    engine::Node* words_bg = nullptr;
    engine::Label* words = nullptr;
    int gender = 0;
    bool isSaying = false;
    std::string body_string;
    std::string head_string;
    const SpriteDict* man_dict_ = nullptr;
    engine::Node* box_ = nullptr;  // the bubble's round box, sized to the phrase
    engine::Vec2 padding_;         // box beyond its text on each side, from the layout
    float text_x_ = 0;             // the text's place in the box, from the layout
};
