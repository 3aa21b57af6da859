/*
 * Encodes and decodes the message lines that the client and the helper exchange. Escape is applied
 * to the free text when a message is built, and Split undoes it when the message is taken apart.
 */
#include "platform/webview/WebViewProtocol.h"

namespace platform {

std::string WebViewProtocol::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Backslash is escaped too, so that a backslash followed by n in the text is not read back
        // as a newline.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string WebViewProtocol::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end is kept as it is. After a backslash, a character other than
        // n or r stands for itself.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Only the last element is unescaped. Split("close", 1) finds no space, so it gives "close" and an
// empty string, and callers may index up to fields unchecked.
std::vector<std::string> WebViewProtocol::Split(std::string_view line, std::size_t fields) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t i = 0; i < fields; ++i) {
        std::size_t space = line.find(' ', at);
        if (space == std::string_view::npos) {
            out.emplace_back(line.substr(std::min(at, line.size())));
            at = line.size();
            continue;
        }
        out.emplace_back(line.substr(at, space - at));
        at = space + 1;
    }
    out.push_back(Unescape(line.substr(std::min(at, line.size()))));
    return out;
}

}  // namespace platform
