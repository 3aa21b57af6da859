#include <gtest/gtest.h>

#include "automation/ClientOptions.h"

namespace {

struct OptionsCase {
    std::vector<std::string> args;
    bool accepted;
    const char* errorPart;
};

// An outside backend can never connect the slot without its game server's address: the
// start refuses it and names the missing option (main exits 2 on a refusal).
TEST(ClientOptions, BackendUrlNeedsAGameServerUrlUnlessTheEmbeddedDefaultRuns) {
    const OptionsCase cases[] = {
        {{}, true, ""},
        {{"--game-server-url", "ws://127.0.0.1:1/ws"}, true, ""},
        {{"--backend-url", "http://127.0.0.1:1/", "--game-server-url", "ws://127.0.0.1:2/ws"}, true, ""},
        {{"--backend-url", "http://127.0.0.1:1/"}, false, "--game-server-url"},
        {{"--backend-url", "http://127.0.0.1:1"}, false, "--backend-url must end in /"},
    };
    for (const OptionsCase& c : cases) {
        automation::ClientOptions options;
        std::string error;
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(automation::ParseClientOptions(c.args, options, error), c.accepted) << joined;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << joined << ": " << error;
    }
}

}  // namespace
