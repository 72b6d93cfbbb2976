#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Where text breaks into lines within a width. Chinese has no spaces to wait for, so a line
// may end after any character, except that some marks may not begin a line (a comma, a full
// stop, a closing bracket): the character before them goes down with them. Balanced breaking
// evens the lines of a paragraph out, so a two-line message never leaves one word alone.
class LineBreaker {
public:
    struct Item {
        char32_t codepoint;
        float advance;
    };
    struct Line {
        size_t begin, end;  // [begin, end) into the items; newlines belong to no line
        float width;
    };

    // `width` 0 or less: lines break at newlines only.
    static std::vector<Line> Break(const std::vector<Item>& items, float width, bool balanced);
    static bool MayNotBeginLine(char32_t codepoint);

private:
    static void Wrap(const std::vector<Item>& items, size_t begin, size_t end, float width, std::vector<Line>& out);
};

}  // namespace engine
