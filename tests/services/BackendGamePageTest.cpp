// Game pages of outside games: the launch token that ties a page to one account and game,
// the page itself, and its bets moving the balance the lobby later refreshes.
#include "BackendTestUtil.h"
#include "services/backend/GamePageRound.h"
#include "services/backend/GamePageToken.h"

namespace services::testing {
namespace {

constexpr const char* kSecret = "test-launch-secret";

// Exercises Issue and Verify directly, with no server running. The edits below treat the token as
// three parts joined by dots: the account, the expiry in the same unit as the clock value, and a
// signature. One good token is checked first, so that each refusal that follows can be put down to
// the single thing changed in its case.
TEST(GamePageToken, OnlyAGenuineUnexpiredTokenForThisGameNamesItsAccount) {
    const std::int64_t now = 1'700'000'000'000;
    std::string token = GamePageToken::Issue(kSecret, "U123", "jili-001", now + 1000);
    ASSERT_EQ(GamePageToken::Verify(kSecret, token, "jili-001", now), std::optional<std::string>("U123"));

    // Only the last character of the signature changes. Choosing between two letters guarantees a
    // difference: a token ending in A now ends in B, and one with another ending now ends in A.
    std::string forged = token;
    forged.back() = forged.back() == 'A' ? 'B' : 'A';
    // Dropping four characters removes U123 and keeps the rest from the first dot on, so the old
    // expiry and signature now stand behind U124.
    std::string otherUser = "U124" + token.substr(4);
    // Keeps the account before the first dot and the signature from the last dot, and puts
    // 1700000999999 between them. The signature was made for 1700000001000, so it must no longer
    // match.
    std::string longer = token.substr(0, token.find('.')) + "." + std::to_string(now + 999999) +
                         token.substr(token.rfind('.'));
    struct Case {
        const char* name;
        std::string secret, token, game;
        std::int64_t at;
    };
    // The expired case verifies at exactly now + 1000, the expiry the token was issued with, so
    // the moment of expiry itself already counts as too late. The last four rows are texts without
    // the expected shape, which must give an empty result rather than an exception.
    const Case refused[] = {
        {"another game", kSecret, token, "jili-002", now},
        {"expired", kSecret, token, "jili-001", now + 1000},
        {"another secret", "other-secret", token, "jili-001", now},
        {"signature changed", kSecret, forged, "jili-001", now},
        {"user changed", kSecret, otherUser, "jili-001", now},
        {"expiry stretched", kSecret, longer, "jili-001", now},
        {"empty", kSecret, "", "jili-001", now},
        {"no dots", kSecret, "U123", "jili-001", now},
        {"expiry not a number", kSecret, "U123.soon.abc", "jili-001", now},
        {"bearer-like text", kSecret, "eyWuuKaoJkTMEjF1JxO8", "jili-001", now},
    };
    for (const Case& c : refused) EXPECT_FALSE(GamePageToken::Verify(c.secret, c.token, c.game, c.at)) << c.name;
}

TEST(GamePageRound, WinsCoverTheDrawRange) {
    struct Case {
        std::uint64_t draw;
        std::int64_t win;
    };
    // Each pair of draws pins the two ends of one band for a bet of 100: 0 to 54 pays nothing, 55
    // to 79 half the bet, 80 to 94 double and 95 to 99 five times. Moving a boundary by one draw
    // fails a row here.
    const Case cases[] = {{0, 0}, {54, 0}, {55, 50}, {79, 50}, {80, 200}, {94, 200}, {95, 500}, {99, 500}};
    for (const Case& c : cases) EXPECT_EQ(GamePageRound::WinFor(100, c.draw), c.win) << c.draw;
}

// Registers one account per test and launches games for it. The static helpers cut the returned
// address into path, token and game code, which lets a test replay or alter each piece on its own.
class BackendGamePage : public BackendTest {
protected:
    void SetUp() override {
        // The base must run first, because it creates the client that registers the account.
        BackendTest::SetUp();
        token = client->Register();
    }
    // Asks the game list for its first entry and launches that, or the given code with that
    // entry's type and product. The status check is non-fatal because a fatal one cannot be used
    // in a function that returns a value; if the reply holds no text in data, the conversion
    // throws and the test still fails.
    std::string LaunchAddress(const std::string& bearer, const std::string& gameCode = "") {
        Json game = client->Get("/api/v1/user/operators/games?size=1&page=0&productCode=1005&gameTypeId=1", bearer)
                        .body["data"]["content"][0];
        Json request = {{"gameCode", gameCode.empty() ? game["gameCode"] : Json(gameCode)},
                        {"gameType", game["gameType"]}, {"productCode", game["productCode"]}, {"platform", "MOBILE"}};
        Reply launch = client->Post("/api/v1/user/operators/launch-game", request.dump(), bearer);
        EXPECT_EQ(launch.status, 200) << launch.raw;
        return launch.body["data"].get<std::string>();
    }
    // The search starts at index 8, past the slashes of either scheme, so the first slash found is
    // the one that opens the path.
    static std::string PathOf(const std::string& address) { return address.substr(address.find('/', 8)); }
    static std::string LaunchTokenOf(const std::string& address) {
        // Twelve is the length of the searched text. Everything after it is taken, so this relies
        // on the token being the last query parameter.
        return address.substr(address.find("launchToken=") + 12);
    }
    // Six is the length of the leading /play/. In /play/jili-001?launchToken=x the question mark
    // is at 14, so 14 - 6 = 8 characters remain: jili-001.
    static std::string GameOf(const std::string& address) {
        std::string path = PathOf(address);
        return path.substr(6, path.find('?') - 6);
    }
    // No bearer token is passed: the launch token in the body is the only thing that says whose
    // balance the bet moves.
    Reply Bet(const std::string& gameCode, const std::string& launchToken, int bet = 1) {
        Json body = {{"launchToken", launchToken}, {"bet", bet}};
        return client->Post("/play/" + gameCode + "/bet", body.dump());
    }

    std::string token;
};

TEST_F(BackendGamePage, LaunchAddressCarriesALaunchTokenNeverTheBearer) {
    std::string address = LaunchAddress(token);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(address.rfind(services->BackendUrl() + "play/", 0), 0u) << address;
    EXPECT_EQ(address.find(token), std::string::npos);
    EXPECT_FALSE(LaunchTokenOf(address).empty());

    Reply page = client->Get(PathOf(address));
    ASSERT_NE(page.status, 0);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.raw.find(token), std::string::npos) << "the page never sees the bearer token";
    for (const char* part : {"id=\"bet\"", "id=\"exit\"", "window.close()", "id=\"balance\"", "no-referrer"})
        EXPECT_NE(page.raw.find(part), std::string::npos) << part;

    // Three damaged addresses: the query cut off, one character added to the token, and an empty
    // token. Each must get a readable page with status 403.
    for (std::string bad : {PathOf(address).substr(0, PathOf(address).find('?')), PathOf(address) + "x",
                            "/play/" + GameOf(address) + "?launchToken="}) {
        Reply refused = client->Get(bad);
        ASSERT_NE(refused.status, 0);
        EXPECT_EQ(refused.status, 403) << bad;
        EXPECT_NE(refused.raw.find("expired"), std::string::npos);
    }
    // Posted directly because LaunchAddress expects status 200.
    const std::string unknownGame[] = {"{\"gameCode\":\"no-such-game\"}"};
    EXPECT_EQ(client->Post("/api/v1/user/operators/launch-game", unknownGame[0], token).status, 404);
}

TEST_F(BackendGamePage, BetsMoveTheBalanceOfTheLaunchingAccountOnly) {
    std::string address = LaunchAddress(token);
    std::string game = GameOf(address), launch = LaunchTokenOf(address);
    std::string other = client->Register();
    double before = client->Me(token)["amount"].get<double>();
    double otherBefore = client->Me(other)["amount"].get<double>();

    // Wins vary from round to round, so the expected balance is built from each reply: from
    // 100000, a bet of 1 that wins 2 must give 100001. The account is read again after the loop to
    // show that the replies match what is stored.
    double balance = before;
    for (int i = 0; i < 5; ++i) {
        Reply round = Bet(game, launch);
        ASSERT_EQ(round.status, 200) << round.raw;
        Json data = round.body["data"];
        EXPECT_EQ(data["bet"], 1);
        balance = balance - 1 + data["win"].get<double>();
        EXPECT_DOUBLE_EQ(data["balance"].get<double>(), balance);
    }
    EXPECT_DOUBLE_EQ(client->Me(token)["amount"].get<double>(), balance);
    EXPECT_DOUBLE_EQ(client->Me(other)["amount"].get<double>(), otherBefore);

    // LaunchAddress took the first entry of this list, so the second one is a game the token was
    // not issued for.
    std::string otherGame = client->Get("/api/v1/user/operators/games?size=2&page=0&productCode=1005&gameTypeId=1", token)
                                .body["data"]["content"][1]["gameCode"];
    struct Bad {
        const char* name;
        std::string game, launchToken;
        int bet, status;
    };
    // The last row also carries a token of another game, yet expects 404 and not 403: an unknown
    // game is reported ahead of a token mismatch.
    const Bad bad[] = {
        {"no token", game, "", 1, 403},
        {"bearer token as launch token", game, token, 1, 403},
        {"token of another game", otherGame, launch, 1, 403},
        {"zero bet", game, launch, 0, 400},
        {"bet above the page's limit", game, launch, 5000, 400},
        {"unknown game", "no-such-game", launch, 1, 404},
    };
    for (const Bad& b : bad) EXPECT_EQ(Bet(b.game, b.launchToken, b.bet).status, b.status) << b.name;
    EXPECT_DOUBLE_EQ(client->Me(token)["amount"].get<double>(), balance) << "refused bets change nothing";
}

}  // namespace
}  // namespace services::testing
