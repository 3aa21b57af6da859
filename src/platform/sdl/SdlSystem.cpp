/*
 * Small services on top of SDL: clipboard text in both directions, links that are checked before
 * they are opened, and text widths from the window's own fonts. Clipboard and link failures from
 * SDL do not stop the caller: they end in a warning, an empty text or false.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/AsciiText.h"
#include "engine/Log.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SdlContext.h"

namespace platform {

void SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) engine::Log::Warn(std::string("Clipboard unavailable: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocates the returned text, so it is copied first and then released with SDL's own
    // free, which accepts null.
    SDL_free(text);
    return out;
}

bool SdlLinkOpener::Acceptable(const std::string& url) {
    // scheme ":" rest, the scheme a letter then letters, digits, "+", "-" or ".".
    std::string scheme = engine::UrlScheme(url);
    // Something must follow the colon: "mailto:" has 6 + 1 >= 7 and is refused, "mailto:a" passes.
    if (scheme.empty() || scheme.size() + 1 >= url.size()) return false;
    if (scheme == "file") return false;
    // Taken as unsigned char, so UTF-8 bytes from 0x80 up are not negative and do not count as
    // control characters.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

bool SdlLinkOpener::Open(const std::string& url) {
    if (!Acceptable(url)) {
        // The address itself is not logged: it is outside input and may carry anything.
        engine::Log::Warn("Link not opened: not an absolute web or app address");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::Warn(std::string("Link not opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

float SdlTextMeasure::Width(const std::string& text, int fontSize) const {
    // Measures the regular weight and takes the font size as pixels, so the result does not depend
    // on the window's scale.
    return static_cast<float>(ctx->fonts().Width(text, fontSize, false));
}

}  // namespace platform
