#pragma once
// The web page an outside game "runs" as: the game's name and a play button, enough for the
// client's web view to show something real.
#include <string>

namespace services {

struct GameInfo;

class GamePage {
public:
    static std::string Html(const GameInfo& game);
    static std::string Escape(const std::string& text);
};

}  // namespace services
