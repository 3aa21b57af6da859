#pragma once
// The game-server connection address: gameServerUrl + "?userId=U&sign=S&requestTime=T".
// The values are percent-encoded (unreserved characters kept): a signature holds characters
// such as "+", "/", "=" or "&" that a query parser would alter or split.
#include <string>
#include <string_view>

struct GameServerAddress {
    std::string full;    // for the connection only: it carries the signature
    std::string logged;  // the same address with the signature's value hidden

    static GameServerAddress Build(std::string_view gameServerUrl, std::string_view userId, std::string_view sign,
                                   std::string_view time);
    static std::string PercentEncode(std::string_view value);
};
