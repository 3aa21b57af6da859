#pragma once
// The web page an outside game runs as: a small real HTML5 game tied to one account by its
// launch token. Its bet button plays a round through the backend (the balance changes there),
// its exit button calls window.close(), which the client's web view takes as the user leaving.
#include <cstdint>
#include <string>

namespace services {

struct GameInfo;

class GamePage {
public:
    static std::string Html(const GameInfo& game, const std::string& launchToken, std::int64_t balanceCents);
    // The page a link without a valid launch token gets.
    static std::string ExpiredHtml();
    static std::string Escape(const std::string& text);
};

}  // namespace services
