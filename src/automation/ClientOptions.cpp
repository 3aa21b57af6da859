/*
 * Turns the command line into a ClientOptions and refuses combinations the client cannot start
 * with. ParseClientOptions reads the arguments once from left to right, filling the struct as it
 * goes, and checks ranges and dependencies between options only after the last argument, so the
 * order of options does not matter. The first problem ends the parse with its message in error;
 * the usage text travels the same way.
 */
#include "automation/ClientOptions.h"

#include <cstdlib>

namespace automation {

std::string ClientUsage() {
    return "usage: casino-client [--headless] [--data-dir DIR] [--backend-url URL] [--game-server-url URL]\n"
           "                     [--update-link URL] [--ca-file FILE] [--script FILE] [--speed X] [--seed N]\n"
           "                     [--screenshot FILE] [--assets-dir DIR] [--connect-timeout MS] [--transfer-timeout MS]\n"
           "                     [--deposit-delay S]\n";
}

// The options are written directly into o, so a false return can leave it partly filled. An option
// given twice keeps its last value, and one not given keeps what o held on entry.
bool ParseClientOptions(const std::vector<std::string>& args, ClientOptions& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options without a value are handled before the check for a following argument, so they
        // may stand last.
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            // Help also comes back as false with the usage in error, so the return value alone
            // does not tell it from a bad option.
            error = ClientUsage();
            return false;
        }
        // The name has not been checked yet, so an unknown option in last place is reported as
        // missing its value.
        if (i + 1 >= args.size()) {
            error = "missing value for " + a;
            return false;
        }
        // Steps onto the value, and the loop's own ++i then steps past it. The value is taken
        // whatever it looks like: "--script --headless" sets script to "--headless".
        const std::string& v = args[++i];
        try {
            if (a == "--data-dir") o.dataDir = v;
            else if (a == "--backend-url") o.backendUrl = v;
            else if (a == "--game-server-url") o.gameServerUrl = v;
            else if (a == "--update-link") o.updateLink = v;
            else if (a == "--ca-file") o.caFile = v;
            else if (a == "--script") o.script = v;
            else if (a == "--screenshot") o.screenshot = v;
            else if (a == "--assets-dir") o.assetsDir = v;
            else if (a == "--speed") o.speed = std::stod(v);
            else if (a == "--seed") o.seed = std::stoull(v);
            else if (a == "--connect-timeout") o.connectTimeoutMs = std::stol(v);
            else if (a == "--transfer-timeout") o.transferTimeoutMs = std::stol(v);
            else if (a == "--deposit-delay") o.depositDelaySeconds = std::stod(v);
            else {
                error = "unknown option " + a;
                return false;
            }
        } catch (...) {
            // std::stod, std::stol and std::stoull throw both for text that is no number and for
            // one out of range; either ends here.
            error = "bad value for " + a + ": " + v;
            return false;
        }
    }
    if (o.speed <= 0) {
        error = "--speed must be above 0";
        return false;
    }
    // An absent option passes and 0 is allowed. The negated >= also refuses NaN, for which each
    // comparison is false.
    if (o.depositDelaySeconds && !(*o.depositDelaySeconds >= 0)) {
        error = "--deposit-delay must be 0 or more";
        return false;
    }
    // The empty test must come first, since back() on an empty string is undefined.
    if (!o.backendUrl.empty() && o.backendUrl.back() != '/') {
        error = "--backend-url must end in /";
        return false;
    }
    // Only the embedded default knows its own game server; an outside backend comes with one.
    if (!o.backendUrl.empty() && o.gameServerUrl.empty()) {
        error = "--backend-url needs --game-server-url (the game server's WebSocket address)";
        return false;
    }
    return true;
}

}  // namespace automation
