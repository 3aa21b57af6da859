/*
 * Judges a game address by its text alone: the scheme, then the host, then each character; the
 * first check that fails gives the reason.
 */
#include "app/lobby/GameAddress.h"

#include <algorithm>
#include <cctype>

#include "engine/AsciiText.h"

std::string GameAddress::Refusal(const std::string& address) {
    if (address.empty()) return "the game address is empty";
    std::size_t hostStart = 0;
    if (engine::StartsWithIgnoreCase(address, "https://"))
        hostStart = 8;
    else if (engine::StartsWithIgnoreCase(address, "http://"))
        hostStart = 7;
    else
        return "the game address is not http or https";
    if (hostStart >= address.size() || address[hostStart] == '/') return "the game address has no host";
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return "the game address contains spaces or control characters";
    return "";
}
