#pragma once
// The client's fonts: DejaVu Sans for Latin text, Zawgyi One for Burmese (our Burmese labels
// hold Zawgyi-encoded text), Noto Color Emoji for pictographs. A label is split into runs by
// script and each run is measured and drawn with its own font.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class Face { Latin, LatinBold, Zawgyi, Emoji };

struct LineMetrics {
    int ascent = 0;
    int descent = 0;  // below the baseline, positive
    int Height() const { return ascent + descent; }
};

struct TextRun {
    Face face;
    std::string text;
};

class FontSet {
public:
    static constexpr const char* latinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* latinBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* zawgyiPath = "/usr/share/fonts/truetype/mm/ZawgyiOne2008.ttf";
    static constexpr const char* emojiPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    // Checks every font file once; a missing one is logged as an error, naming the file.
    explicit FontSet(bool fontEngineReady);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    std::vector<TextRun> SplitRuns(const std::string& text, bool bold);
    // Width in pixels of one line at a pixel size.
    int Width(const std::string& text, int pixelSize, bool bold);
    int RunWidth(const TextRun& run, int pixelSize);
    // Height of a Latin line at a pixel size.
    int LineHeight(int pixelSize);
    LineMetrics Metrics(const std::vector<TextRun>& runs, int pixelSize);
    // Draws one run onto dst with its baseline at baselineY; returns the run's width.
    int DrawRun(const TextRun& run, int pixelSize, SDL_Color color, SDL_Surface* dst, int x, int baselineY);

private:
    struct FaceFile {
        const char* path;
        bool present;
    };
    // The face to use: the asked one, else the nearest available one; false when none is.
    bool Resolve(Face& face) const;
    TTF_Font* Font(Face face, int pixelSize);
    TTF_Font* EmojiFont();
    bool IsEmoji(char32_t cp);
    float EmojiScale(int pixelSize);

    bool ready;
    std::map<Face, FaceFile> files;
    std::map<std::pair<Face, int>, TTF_Font*> fonts;
    TTF_Font* emoji = nullptr;
    bool emojiTried = false;
};

// UTF-8 decoding for run splitting and caret editing; invalid bytes decode as U+FFFD.
char32_t NextCodepoint(const std::string& s, std::size_t& i);

}  // namespace platform
