/*
 * Follows a launch from its URL to a played spin. The first test feeds request targets to
 * LaunchCheck::ParseTarget and compares the decoded query values. The second registers a user over
 * HTTP, takes the signed launch values, connects to the game server with them and checks that both
 * sides report the same balance before and after a spin.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "BackendTestUtil.h"
#include "support/GameTestClient.h"
#include "services/game/LaunchCheck.h"

namespace services::testing {
namespace {

TEST(GameLaunch, QueryValuesReadAsTheClientSendsThem) {
    struct Case {
        std::string target, key, value;
    } cases[] = {
        {"/ws?sign=ab+c/d==&userId=U1", "sign", "ab+c/d=="},    // raw base64 stays as it is
        {"/ws?sign=ab%2Bc%2Fd%3D%3D", "sign", "ab+c/d=="},      // escaped base64 is decoded
        {"/ws?userId=U%201&x=1", "userId", "U 1"},
        {"/ws?sign=%zz%4", "sign", "%zz%4"},                    // broken escapes kept
        {"/ws?requestTime=1&requestTime=2", "requestTime", "1"},
        {"/ws?userId", "userId", ""},
    };
    for (const Case& c : cases) {
        LaunchTarget target = LaunchCheck::ParseTarget(c.target);
        EXPECT_EQ(target.path, "/ws") << c.target;
        EXPECT_EQ(target.query[c.key], c.value) << c.target;
    }
}

// The backend's signed slot launch opens the game server, which plays on the same account.
TEST_F(BackendTest, SignedLaunchOpensTheGameServer) {
    std::string token = client->Register();
    Reply launch = client->Post("/api/v1/user/operators/aos/launch-game", "{}", token);
    ASSERT_EQ(launch.status, 200) << launch.raw;
    const Json& data = launch.body["data"];
    std::string userId = data["userId"].get<std::string>();
    // The time arrives as a JSON number and is written back as plain decimal digits, because the
    // signature covers its text.
    std::string time = std::to_string(data["time"].get<long long>());

    std::string url = services->GameServerUrl();
    ASSERT_EQ(url.rfind("ws://127.0.0.1:", 0), 0u) << url;
    int port = std::stoi(url.substr(std::string("ws://127.0.0.1:").size()));
    GameTestClient game;
    // The signature goes in unescaped, so this relies on '+', '/' and '=' passing through the
    // query unchanged. 101 is the HTTP status for a completed WebSocket upgrade.
    ASSERT_EQ(game.Connect(port, "/ws?userId=" + userId + "&sign=" + data["sign"].get<std::string>() +
                                     "&requestTime=" + time), 101);
    // The server sends the balance first, unasked. It must be read here, or the next Read would
    // take it for the answer to the spin.
    Json balance = Json::parse(game.Read().value_or("{}"));
    double before = client->Me(token)["amount"].get<double>();
    EXPECT_DOUBLE_EQ(balance["data"]["amount"].get<double>(), before);

    game.Send(Json{{"event", "spin"}, {"userId", userId}, {"bet", 800}}.dump());
    Json result = Json::parse(game.Read().value_or("{}"));
    ASSERT_TRUE(result.contains("userData")) << result.dump();
    EXPECT_DOUBLE_EQ(client->Me(token)["amount"].get<double>(), result["userData"]["amount"].get<double>());
}

}  // namespace
}  // namespace services::testing
