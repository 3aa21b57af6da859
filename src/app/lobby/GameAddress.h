#pragma once
// Which game addresses the web view may load: absolute http or https only. Anything else
// (empty, javascript:, file:, a relative path) would either show nothing or run outside the
// web's rules.
#include <string>

class GameAddress {
public:
    // Empty when the address may be loaded, else why not (never quoting the address, which
    // carries the launch's credential).
    static std::string Refusal(const std::string& address);
};
