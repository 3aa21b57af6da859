#include "services/backend/GamePage.h"

#include "services/backend/Catalogue.h"

namespace services {

std::string GamePage::Html(const GameInfo& game) {
    std::string name = Escape(game.gameName);
    std::string product = Escape(game.productName);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" + name + "</title>"
           "<style>body{font-family:sans-serif;background:#101828;color:#fff;text-align:center;"
           "padding-top:20vh}button{font-size:1.5em;padding:.5em 2em;border-radius:1em}</style>"
           "</head><body><h1 id=\"game-name\">" + name + "</h1><p>" + product + "</p>"
           "<button id=\"play\" onclick=\"document.getElementById('state').textContent="
           "'Playing...'\">Play</button><p id=\"state\"></p></body></html>\n";
}

std::string GamePage::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace services
