/*
 * Splits a run of measured characters into lines, as index ranges with their widths. Break cuts
 * the items into paragraphs at newlines and has Wrap fill each one greedily. For balanced text it
 * calls Wrap again with trial widths, searching for a narrower one that keeps the line count.
 */
#include "engine/render/LineBreaker.h"

#include <algorithm>
#include <string_view>

namespace engine {

bool LineBreaker::MayNotBeginLine(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：？！）》」』】〕…—～,.;:?!)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Greedy within [begin, end): as much as fits on each line.
void LineBreaker::Wrap(const std::vector<Item>& items, size_t begin, size_t end, float width, std::vector<Line>& out) {
    Line line{begin, begin, 0};
    for (size_t i = begin; i < end; ++i) {
        const float advance = items[i].advance;
        if (width > 0 && line.end > line.begin && line.width + advance > width) {
            // A mark that may not begin a line takes the character before it along.
            size_t cut = i;
            // At least two characters must be on the line, so that one stays behind. With room for
            // three, "ABC," breaks into "AB" and "C,".
            if (MayNotBeginLine(items[i].codepoint) && cut - line.begin >= 2) --cut;
            line.end = cut;
            line.width = 0;
            for (size_t k = line.begin; k < cut; ++k) line.width += items[k].advance;
            out.push_back(line);
            line = {cut, cut, 0};
            for (size_t k = cut; k < i; ++k) line.width += items[k].advance;
        }
        line.end = i + 1;
        line.width += advance;
    }
    out.push_back(line);
}

std::vector<LineBreaker::Line> LineBreaker::Break(const std::vector<Item>& items, float width, bool balanced) {
    std::vector<Line> lines;
    size_t begin = 0;
    // An empty text, or one ending in a newline, still yields an empty last line.
    while (begin <= items.size()) {
        size_t end = begin;
        while (end < items.size() && items[end].codepoint != U'\n') ++end;
        std::vector<Line> paragraph;
        Wrap(items, begin, end, width, paragraph);
        if (balanced && paragraph.size() > 1) {
            // The narrowest width that needs no more lines than the full one.
            float total = 0;
            for (size_t i = begin; i < end; ++i) total += items[i].advance;
            // No width below the average line could hold the text in as many lines. Twelve
            // characters of 10 in a width of 100 wrap as 10 and 2; the search runs between 60 and
            // 100 and ends just above 60, giving 6 and 6.
            float low = total / static_cast<float>(paragraph.size()), high = width;
            for (int step = 0; step < 16 && high - low > 0.5f; ++step) {
                const float mid = (low + high) / 2;
                std::vector<Line> trial;
                Wrap(items, begin, end, mid, trial);
                (trial.size() > paragraph.size() ? low : high) = mid;
            }
            paragraph.clear();
            // Only high is known to keep the line count; the last trial may have failed.
            Wrap(items, begin, end, high, paragraph);
        }
        lines.insert(lines.end(), paragraph.begin(), paragraph.end());
        if (end == items.size()) break;
        begin = end + 1;
    }
    return lines;
}

}  // namespace engine
