// The services' log as an operator reads it: a request path or a player's event name can
// neither end a line and forge the next nor fill the log, whatever bytes it carries.
#include <gtest/gtest.h>

#include <sstream>

#include "BackendTestUtil.h"
#include "RawHttpConnection.h"
#include "services/common/ServiceLog.h"
#include "support/ChildProcess.h"
#include "support/GameTestClient.h"

namespace services::testing {
namespace {

// Checks the log twice: directly, on the function that renders outside values, and end to end, on
// a child process whose captured output is scanned line by line. The second test waits for the
// game server's startup line, takes both ports from that output, sends hostile paths over raw
// sockets and hostile event names over a game connection, then reads the log back. The wait has to
// come first, since a marker not yet printed yields port 0.
int PortAfter(const std::string& output, const std::string& marker) {
    std::size_t at = output.find(marker);
    if (at == std::string::npos) return 0;
    std::size_t colon = output.find(':', output.find("127.0.0.1", at));
    return std::stoi(output.substr(colon + 1));
}

TEST(ServiceLog, OutsideValuesAreEscapedAndCapped) {
    EXPECT_EQ(SLog::Outside("/x\n[ERROR] forged\r\x1b[2J"), "/x\\n[ERROR] forged\\r\\x1b[2J");
    // These bytes are U+2028 and U+0085, line breaks outside ASCII. The literal is split so that
    // the b is not read as another hex digit of \xa8.
    EXPECT_EQ(SLog::Outside("a\xe2\x80\xa8" "b\xc2\x85"), "a\\u2028b\\u0085");
    // Past the default cap the first 200 bytes stay and the full size is named.
    EXPECT_EQ(SLog::Outside(std::string(500, 'p')), std::string(200, 'p') + "...(500 bytes)");
    // A cap of 4 falls inside the second three-byte character, so the cut moves back to byte 3 and
    // leaves no broken UTF-8.
    EXPECT_EQ(SLog::Outside("\xe1\x80\x99\xe1\x80\x99", 4), "\xe1\x80\x99...(6 bytes)");
}

TEST(ServiceLog, RequestPathsAndEventNamesCannotForgeLines) {
    std::string dir = FreshDir("service-log");
    support::ChildProcess services({std::string(CASINO_BIN_DIR) + "/casino-services", "--data-dir", dir + "/data",
                                    "--dev-controls"},
                                   dir + "/services.out");
    ASSERT_TRUE(WaitFor([&] { return services.Output().find("game server at") != std::string::npos; }))
        << services.Output();
    int backendPort = PortAfter(services.Output(), "backend listening on");
    int gamePort = PortAfter(services.Output(), "game server at");

    const std::string forged = "[ERROR] forged";
    const std::string paths[] = {"/x%0a%5BERROR%5D%20forged", "/x%0d%0a%5BERROR%5D%20forged", "/x%1b%5B2J",
                                 "/" + std::string(5000, 'p')};
    for (const std::string& path : paths) {
        RawHttpConnection raw(backendPort);
        ASSERT_TRUE(raw.Send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
        raw.ClosedWithin(std::chrono::seconds(5));
    }

    BackendClient backend("http://127.0.0.1:" + std::to_string(backendPort));
    std::string token = backend.Register();
    Json launch = backend.Post("/api/v1/user/operators/aos/launch-game", "{}", token).body["data"];
    GameTestClient game;
    ASSERT_EQ(game.Connect(gamePort, "/ws?userId=" + launch["userId"].get<std::string>() + "&sign=" +
                                         launch["sign"].get<std::string>() + "&requestTime=" +
                                         std::to_string(launch["time"].get<long long>())),
              101);
    // Takes the message that comes on connecting, so the reads below get the answers to the
    // events.
    ASSERT_TRUE(game.Read());
    const std::string events[] = {"spin\n" + forged, std::string(10000, 'e')};
    for (const std::string& event : events) {
        game.Send(Json{{"event", event}}.dump());
        ASSERT_TRUE(game.Read());
    }
    // The last event's line marks the log as complete enough to scan.
    ASSERT_TRUE(WaitFor([&] { return services.Output().find("Unknown event: eee") != std::string::npos; }));

    std::string output = services.Output();
    std::istringstream lines(output);
    std::string line;
    int longest = 0;
    while (std::getline(lines, line)) {
        // Matches at position 0 only, so the escaped text further along a line is allowed.
        EXPECT_NE(line.rfind(forged, 0), 0u) << "a forged line: " << line;
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        longest = std::max(longest, static_cast<int>(line.size()));
    }
    EXPECT_LT(longest, 1000) << "an outside value fills no line";
    EXPECT_NE(output.find("GET /x\\n[ERROR] forged 404"), std::string::npos) << output;
    EXPECT_NE(output.find("Unknown event: spin\\n[ERROR] forged"), std::string::npos) << output;
    services.Signal(SIGTERM);
    EXPECT_EQ(services.Wait(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace services::testing
