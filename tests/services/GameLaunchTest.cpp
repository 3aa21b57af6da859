#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "BackendTestUtil.h"
#include "GameTestClient.h"

namespace services::testing {
namespace {

// The backend's signed slot launch opens the game server, which plays on the same account.
TEST_F(BackendTest, SignedLaunchOpensTheGameServer) {
    std::string token = client->Register();
    Reply launch = client->Post("/api/v1/user/operators/aos/launch-game", "{}", token);
    ASSERT_EQ(launch.status, 200) << launch.raw;
    const Json& data = launch.body["data"];
    std::string userId = data["userId"].get<std::string>();
    std::string time = std::to_string(data["time"].get<long long>());

    std::string url = services->GameServerUrl();
    ASSERT_EQ(url.rfind("ws://127.0.0.1:", 0), 0u) << url;
    int port = std::stoi(url.substr(std::string("ws://127.0.0.1:").size()));
    GameTestClient game;
    ASSERT_EQ(game.Connect(port, "/ws?userId=" + userId + "&sign=" + data["sign"].get<std::string>() +
                                     "&requestTime=" + time), 101);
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
