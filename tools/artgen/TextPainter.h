#pragma once
// Text into pictures: Latin in DejaVu Sans Bold; Burmese given as Unicode is turned into
// the Zawgyi encoding and drawn in Zawgyi One, the form the client shows everywhere.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "Canvas.h"

#include <unicode/translit.h>

typedef struct _TTF_Font TTF_Font;

namespace artgen {

enum class Script { Latin, Burmese };

struct TextStyle {
    int size = 32;
    Paint fill;
    float maxWidth = 0;  // 0: no limit; otherwise the size shrinks until the text fits
    Rgba outline{};      // drawn when outlineWidth > 0
    int outlineWidth = 0;
    Rgba shadow{};  // drawn when shadowOffset > 0
    float shadowOffset = 0;
    Script script = Script::Latin;
};

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws one line with its ink centred on (cx, cy).
    void Draw(Canvas& canvas, const std::string& text, float cx, float cy, const TextStyle& style);
    // Width of the ink of a line at a size (after shrinking rules are not applied).
    int InkWidth(const std::string& text, int size, Script script);

private:
    TTF_Font* Font(Script script, int size, int outline);
    std::string Encode(const std::string& text, Script script);
    Canvas Render(const std::string& encoded, Script script, int size, int outline);

    std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
    std::unique_ptr<icu::Transliterator> zawgyi;
};

}  // namespace artgen
