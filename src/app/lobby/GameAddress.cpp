#include "app/lobby/GameAddress.h"

#include <algorithm>
#include <cctype>

std::string GameAddress::Refusal(const std::string& address) {
    if (address.empty()) return "the game address is empty";
    std::string lower(address.size(), ' ');
    std::transform(address.begin(), address.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return "the game address is not http or https";
    if (hostStart >= lower.size() || lower[hostStart] == '/') return "the game address has no host";
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return "the game address contains spaces or control characters";
    return "";
}
