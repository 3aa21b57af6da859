/*
 * Turns a label's text into the lines to draw. Lines cuts the text at its own line breaks and
 * hands each paragraph to WrapParagraph, which fills a line word by word and passes a word too
 * wide for a whole line to BreakWord. Both append finished lines to the same out list, while line
 * carries the unfinished one between them. Widths come only from the caller's measure function.
 */
#include "platform/sdl/TextLayout.h"

#include "platform/sdl/FontSet.h"

namespace platform {
namespace {

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Zawgyi stores some marks before their consonant (the e-vowel, the medial ra): a break may
// not follow them, nor come before a combining mark.
bool IsPrefixMark(char32_t cp) { return cp == 0x1031 || cp == 0x103B || (cp >= 0x107E && cp <= 0x1084); }
// These ranges also contain the prefix marks, so Clusters must test IsPrefixMark as well before it
// joins a mark to the piece on its left.
bool IsCombining(char32_t cp) {
    return (cp >= 0x102B && cp <= 0x103E) || (cp >= 0x1056 && cp <= 0x1059) || (cp >= 0x105E && cp <= 0x109D) ||
           (cp >= 0x0300 && cp <= 0x036F) || cp == 0x200D || cp == 0xFE0F;
}

// Splits a word into pieces that must stay together.
std::vector<std::string> Clusters(const std::string& word) {
    std::vector<std::string> out;
    bool glue = false;
    std::size_t i = 0;
    while (i < word.size()) {
        std::size_t start = i;
        char32_t cp = NextCodepoint(word, i);
        std::string piece = word.substr(start, i - start);
        bool joinsPrevious = glue || (IsCombining(cp) && !IsPrefixMark(cp));
        if (out.empty() || !joinsPrevious)
            out.push_back(piece);
        else
            out.back() += piece;
        // U+1031 U+1000 U+102C stays one piece: the first sets glue, the consonant joins through
        // it, and the last joins as a combining mark.
        glue = IsPrefixMark(cp);
    }
    return out;
}

}  // namespace

std::vector<std::string> TextLayout::Lines(const std::string& text, int maxWidth, const Measure& width) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        // "a\n" gives "a" and an empty line, because the rest after the last break is a paragraph
        // even when it is empty.
        std::size_t nl = text.find('\n', start);
        std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth > 0)
            WrapParagraph(paragraph, maxWidth, width, out);
        else
            out.push_back(paragraph);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

void TextLayout::WrapParagraph(const std::string& paragraph, int maxWidth, const Measure& width,
                               std::vector<std::string>& out) {
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        // A word with the spaces that follow it.
        std::size_t end = paragraph.find(' ', i);
        end = end == std::string::npos ? paragraph.size() : paragraph.find_first_not_of(' ', end);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(i, end - i);
        i = end;
        // Trailing spaces do not count towards the fit. With one unit per character and maxWidth
        // 5, "ab cd ef" gives "ab cd", then "ef".
        if (width(TrimRight(line + word)) <= maxWidth) {
            line += word;
            continue;
        }
        if (!line.empty()) {
            out.push_back(TrimRight(line));
            line.clear();
        }
        if (width(TrimRight(word)) <= maxWidth)
            line = word;
        else
            BreakWord(word, maxWidth, width, line, out);
    }
    // Pushed even when empty, so a blank paragraph keeps its line.
    out.push_back(TrimRight(line));
}

void TextLayout::BreakWord(const std::string& word, int maxWidth, const Measure& width, std::string& line,
                           std::vector<std::string>& out) {
    for (const auto& piece : Clusters(word)) {
        // The empty check lets a piece wider than maxWidth have a line to itself instead of
        // pushing an empty line first. The tail stays in line, so the next word can continue after
        // it.
        if (!line.empty() && width(TrimRight(line + piece)) > maxWidth) {
            out.push_back(TrimRight(line));
            line.clear();
        }
        line += piece;
    }
}

}  // namespace platform
