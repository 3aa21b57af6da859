#pragma once
// Line breaking of a label: explicit line breaks, then greedy wrapping at spaces; a word wider
// than the line is broken between characters, never inside a Burmese syllable's marks.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class TextLayout {
public:
    using Measure = std::function<int(const std::string&)>;
    // maxWidth <= 0: no wrapping, only the text's own line breaks.
    static std::vector<std::string> Lines(const std::string& text, int maxWidth, const Measure& width);

private:
    static void WrapParagraph(const std::string& paragraph, int maxWidth, const Measure& width,
                              std::vector<std::string>& out);
    static void BreakWord(const std::string& word, int maxWidth, const Measure& width, std::string& line,
                          std::vector<std::string>& out);
};

}  // namespace platform
