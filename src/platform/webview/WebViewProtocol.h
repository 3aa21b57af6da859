#pragma once
// The line protocol between the client and its casino-webview helper: one message a line,
// a verb, then space-separated fields; the last field is free text with backslash, newline
// and carriage return escaped, so a message is always exactly one line.
//
// client -> helper: frame X Y W H | load URL | show FADE SECONDS | eval ID SCRIPT | close
// helper -> client: ready | progress P | finished URL | failed REASON | close-request HOW
//                   | result ID ok|error TEXT | died REASON | external URL
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class WebViewProtocol {
public:
    static std::string Escape(std::string_view text);
    static std::string Unescape(std::string_view text);
    // The first `fields` space-separated tokens, then the rest of the line unescaped: always
    // fields + 1 elements, missing ones empty. Split("eval 3 a b", 2) is {"eval", "3", "a b"}.
    static std::vector<std::string> Split(std::string_view line, std::size_t fields);
};

}  // namespace platform
