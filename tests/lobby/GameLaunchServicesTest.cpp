// An outside game against the real local services, headless: launch, the page's bet moves the
// balance on the backend, the device back key closes the game, the lobby shows the new balance.

#include <nlohmann/json.hpp>

#include "account/LoginFixture.h"
#include "platform/headless/HeadlessWebViews.h"
#include "services/CasinoServices.h"
#include "support/BackendClient.h"

namespace {

class GameLaunchServices : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        casino = support::StartLocalServices(root / "services");
        ASSERT_NE(casino, nullptr);
    }
    void TearDown() override {
        eng.reset();
        casino.reset();
        LoginTest::TearDown();
    }
    services::testing::BackendClient Backend() const { return services::testing::BackendClient(casino->BackendUrl()); }
    nlohmann::json FirstGame() const {
        auto answer = Backend().Get("/api/v1/user/operators/games?size=1&page=0&productCode=1005&gameTypeId=1",
                                    APIManager::Token(*eng));
        EXPECT_EQ(answer.status, 200);
        return answer.body["data"]["content"][0];
    }
    // What the page's bet button does, as the page sends it.
    nlohmann::json PressBet(const std::string& address) const {
        std::string path = address.substr(address.find('/', 8));
        std::string game = path.substr(6, path.find('?') - 6);
        std::string launchToken = path.substr(path.find("launchToken=") + 12);
        nlohmann::json body = {{"launchToken", launchToken}, {"bet", 1}};
        auto answer = Backend().Post("/play/" + game + "/bet", body.dump());
        EXPECT_EQ(answer.status, 200) << (answer.status ? answer.raw : "no answer");
        return answer.status ? answer.body["data"] : nlohmann::json();
    }

    std::unique_ptr<services::CasinoServices> casino;
    engine::LogCapture log;
};

struct TileRoutines : engine::ComponentOf<TileRoutines> {};

TEST_F(GameLaunchServices, ThePagesBetShowsInTheLobbyAfterTheBackKey) {
    StartApp(casino->BackendUrl());
    ASSERT_TRUE(RunUntilLobby());
    RunFor(0.3);
    std::string before = TextOf("Login.Amount");

    nlohmann::json game = FirstGame();
    auto* tile = eng->CreateObject("GameTile")->AddComponent<TileRoutines>();
    tile->StartRoutine(APIManager::Instance->LaunchGame(game["gameCode"], game["gameType"], game["productCode"], "MOBILE"));
    auto& views = static_cast<platform::HeadlessWebViews&>(*eng->webViews());
    ASSERT_TRUE(RunUntil([&] { return !views.Pages().empty() && views.Pages().back()->shown; })) << log.All();
    std::string address = views.Pages().back()->url;
    EXPECT_NE(address.find("launchToken="), std::string::npos);
    EXPECT_EQ(address.find(APIManager::Token(*eng)), std::string::npos);

    nlohmann::json round = PressBet(address);
    std::string after = round["balance"].dump();
    EXPECT_EQ(TextOf("Login.Amount"), before) << "the lobby learns of it only when the game closes";

    eng->input().QueueBack();
    ASSERT_TRUE(RunUntil([&] { return TextOf("Login.Amount") == after; })) << after << "\n" << log.All();
    EXPECT_EQ(TextOf("Login.CurrentBalance"), after);
    EXPECT_EQ(Setting("UserBalance"), after);
    EXPECT_TRUE(views.Pages().back()->closed);
    EXPECT_EQ(eng->screen().Rule(), engine::OrientationRule::LandscapeOnly);
    EXPECT_FALSE(log.Contains(address.substr(address.find("launchToken=") + 12))) << "never logged";
}

// The backend cannot answer the balance when the game closes: the header marks the old balance
// as possibly stale, asks again by itself, and shows the game's result once an answer comes.
TEST_F(GameLaunchServices, AFailedBalanceRefreshAfterTheGameIsAskedAgain) {
    StartApp(casino->BackendUrl());
    ASSERT_TRUE(RunUntilLobby());
    RunFor(0.3);
    nlohmann::json game = FirstGame();
    auto* tile = eng->CreateObject("GameTile")->AddComponent<TileRoutines>();
    tile->StartRoutine(APIManager::Instance->LaunchGame(game["gameCode"], game["gameType"], game["productCode"], "MOBILE"));
    auto& views = static_cast<platform::HeadlessWebViews&>(*eng->webViews());
    ASSERT_TRUE(RunUntil([&] { return !views.Pages().empty() && views.Pages().back()->shown; })) << log.All();
    std::string after = PressBet(views.Pages().back()->url)["balance"].dump();
    auto fault = Backend().Post("/dev/fail", R"({"method":"GET","path":"/api/v1/user/auth/me","status":503,"times":2})");
    ASSERT_EQ(fault.status, 200) << fault.raw;

    eng->input().QueueBack();
    ASSERT_TRUE(RunUntil([&] { return Shown("Login.StaleMark"); })) << log.All();
    ASSERT_TRUE(Until([&] { return TextOf("Login.Amount") == after; }, 10)) << after << "\n" << log.All();
    EXPECT_FALSE(Shown("Login.StaleMark"));
}

}  // namespace
