/*
 * Drives a running game server over loopback WebSockets and compares what it answers with what the
 * database holds afterwards. The usual path is a signed launch address, an upgrade, the opening
 * balance message, then spins whose outcome may be fixed beforehand through the HTTP dev controls.
 * Replies carry amounts in whole units while the database counts cents, so 1000.0 on the wire is
 * 100000 in the users table. Messages are read strictly in order: a test that leaves a balance
 * update unread would take it for the answer to its next spin.
 */
#include <thread>

#include "GameServerFixture.h"

namespace services {
namespace {

// Connects by hand because Open would already consume the message under test. The comparison is on
// raw text, so it also fixes the key order and the form 1000.0 for 100000 cents.
TEST_F(GameServerTest, OpenedConnectionGetsItsBalance) {
    StartServer();
    GameTestClient client;
    ASSERT_EQ(client.Connect(server->Port(), Target("U1", Now())), 101);
    std::optional<std::string> first = client.Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, R"({"data":{"userId":"U1","amount":1000.0}})");
}

TEST_F(GameServerTest, SpinDebitsAndCreditsInOneBookingAndReportsTheBalance) {
    StartServer();
    auto client = Open();
    // Elephant on four reels, one cell each: 1.25 x 2 = 2.5 bets.
    Json grid = QuietGrid();
    // The fifth reel keeps its own symbol, so the match ends at four reels with one cell each, and
    // a bet of 80 pays 2.5 x 80 = 200.
    for (int reel = 0; reel < 4; ++reel) grid[reel][0] = 9;
    ASSERT_EQ(Dev("/dev/next-outcome", {{"grid", grid}}), 200);

    Json result = Spin(*client, 80);
    ASSERT_TRUE(result.contains("grid")) << result.dump();
    EXPECT_EQ(result["grid"], grid);
    EXPECT_DOUBLE_EQ(result["payout"].get<double>(), 200.0);
    EXPECT_EQ(result["symbolMatches"], Json::parse(R"({"9":{"count":4,"rowCount":4}})"));
    EXPECT_EQ(result["freeGames"], 0);
    EXPECT_EQ(result["freeGrids"], Json::array());
    // 1000 - 80 + 200 = 1120, the same sum as the 112000 cents read from the database below.
    EXPECT_DOUBLE_EQ(result["userData"]["amount"].get<double>(), 1120.0);
    EXPECT_EQ(Balance("U1"), 112000);
    EXPECT_EQ(SpinRows(), 1);

    // Unforced spins keep the reported balance and the stored one equal.
    for (int i = 0; i < 20; ++i) {
        // Twenty bets of 160 come to 3200 against a balance of 1120, so the run depends on wins
        // along the way. A refused spin carries no userData and would end the test at the
        // assertion below.
        Json next = Spin(*client, 160);
        ASSERT_TRUE(next.contains("userData")) << next.dump();
        // Rounded rather than truncated, since a decimal amount times 100 can land just under the
        // whole cent.
        EXPECT_EQ(std::llround(next["userData"]["amount"].get<double>() * 100), Balance("U1"));
    }
    // One forced spin and twenty unforced ones.
    EXPECT_EQ(SpinRows(), 21);
}

TEST_F(GameServerTest, SpinWhoseRecordFailsLeavesTheBalance) {
    StartServer();
    {
        // The server works on the same ServiceDb object, so direct statements take its mutex. The
        // block releases it before Open, which issues a nonce under that mutex.
        std::lock_guard lock(db->Mutex());
        // RAISE(ABORT) undoes the failing INSERT but leaves the surrounding transaction open. A
        // debit made earlier in the same booking therefore has to be rolled back by the server for
        // the balance to stay at 100000.
        db->Exec("CREATE TRIGGER refuse_spins BEFORE INSERT ON spins BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    auto client = Open();
    Json reply = Spin(*client, 80);
    EXPECT_EQ(reply.value("status", ""), "error") << reply.dump();
    EXPECT_FALSE(reply.contains("grid"));
    ExpectBalanceFollows(*client, "U1", 1000.0);
    EXPECT_EQ(Balance("U1"), 100000);
}

TEST_F(GameServerTest, ForcedSeriesPaysEveryFreeGameIntoTheBalance) {
    StartServer();
    auto client = Open();
    Json grid = QuietGrid();
    // Row 1 holds the scatters, one on each of the first three reels; they pay 2 x 80 = 160 and
    // bring the eight free games.
    for (int reel = 0; reel < 3; ++reel) grid[reel][1] = 13;  // three scatters: 2 bets
    Json winning = QuietGrid();                                // 7 on three reels through a x3 wild
    winning[0][0] = 7;
    winning[1][0] = 12;
    winning[2][0] = 7;
    // A free game is given either as an object, when it needs multiplier numbers, or as a bare
    // grid. One object and seven bare grids make the eight games the scatters award.
    Json freeGames = Json::array({{{"grid", winning}, {"multiplierNumbers", {3}}}});
    for (int i = 1; i < 8; ++i) freeGames.push_back(QuietGrid());
    ASSERT_EQ(Dev("/dev/next-outcome", {{"grid", grid}, {"freeGames", freeGames}, {"userId", "U1"}}), 200);

    Json result = Spin(*client, 80);
    ASSERT_TRUE(result.contains("freeGrids")) << result.dump();
    EXPECT_DOUBLE_EQ(result["payout"].get<double>(), 160.0);
    EXPECT_EQ(result["freeGames"], 8);
    ASSERT_EQ(result["freeGrids"].size(), 8u);
    const Json& first = result["freeGrids"][0];
    EXPECT_EQ(first["grid"], winning);
    EXPECT_DOUBLE_EQ(first["payout"].get<double>(), 60.0);  // 0.25 x 3 x 80
    EXPECT_EQ(first["multiplierNumbers"], Json::array({3}));
    EXPECT_EQ(first["SymbolMatches"], Json::parse(R"({"7":{"count":3,"rowCount":3}})"));
    EXPECT_DOUBLE_EQ(result["totalFreePayout"].get<double>(), 60.0);
    // The free games cost no further bet: 1000 - 80 + 160 + 60 = 1140, stored as 114000 cents.
    EXPECT_DOUBLE_EQ(result["userData"]["amount"].get<double>(), 1000.0 - 80 + 160 + 60);
    EXPECT_EQ(Balance("U1"), 114000);
}

// Tests both sides of the limit: a bet of 80 is 8000 cents, so U2 with 7900 is one unit short
// while U3 with 8000 has exactly enough and ends at zero.
TEST_F(GameServerTest, BalanceMustCoverTheBet) {
    AddUser("U2", 7900);
    AddUser("U3", 8000);
    StartServer();
    for (auto [user, accepted] : {std::pair{"U2", false}, std::pair{"U3", true}}) {
        // The quiet grid keeps a win from lifting U3's balance above the expected zero.
        ASSERT_EQ(Dev("/dev/next-outcome", {{"grid", QuietGrid()}, {"userId", user}}), 200);
        auto client = Open(user);
        // Sent by hand because Spin names U1 in its frame, and a frame naming a user other than
        // the connection's is refused.
        client->Send(Json{{"event", "spin"}, {"userId", user}, {"bet", 80}}.dump());
        Json reply = Json::parse(client->Read().value_or("{}"));
        if (accepted) {
            EXPECT_DOUBLE_EQ(reply["userData"]["amount"].get<double>(), 0.0) << reply.dump();
            EXPECT_EQ(Balance(user), 0);
        } else {
            EXPECT_EQ(reply, Json::parse(R"({"status":"error","message":"Insufficient balance"})"));
            ExpectBalanceFollows(*client, user, 79.0);
            EXPECT_EQ(Balance(user), 7900);
        }
    }
    // The one row is U3's; the refused spin leaves none.
    EXPECT_EQ(SpinRows(), 1);
}

// A spin that is not booked (the balance is short, or its record fails) leaves the outcome a
// test chose, for the player or for anyone, to the next spin that is booked.
TEST_F(GameServerTest, ChosenOutcomeWaitsForTheNextBookedSpin) {
    AddUser("U2", 10000);
    StartServer();
    Json grid = QuietGrid();  // Elephant on four reels: 2.5 bets
    for (int reel = 0; reel < 4; ++reel) grid[reel][0] = 9;
    // The frame leaves out userId, which the server accepts: the player is the one the connection
    // was opened for.
    auto spin = [](GameTestClient& client, int bet) {
        client.Send(Json{{"event", "spin"}, {"bet", bet}}.dump());
        return Json::parse(client.Read().value_or("{}"));
    };
    struct Case {
        const char* name;
        bool forAnyone;
        bool recordFails;  // else the balance (100) does not cover the bet (160)
    };
    for (const Case& c : {Case{"for the player, balance short", false, false}, Case{"for anyone, balance short", true, false},
                          Case{"for the player, record fails", false, true}, Case{"for anyone, record fails", true, true}}) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(db->Mutex());
            // Puts the balance back to 100, since the case before it ended with two booked spins.
            // The sums below start from this figure.
            db->Exec("UPDATE users SET balance_cents = 10000 WHERE id = 'U2'");
            if (c.recordFails) {
                db->Exec("CREATE TRIGGER refuse_spins BEFORE INSERT ON spins BEGIN SELECT RAISE(ABORT, 'disk full'); END");
            }
        }
        Json body{{"grid", grid}};
        // Without a userId the outcome waits for whoever spins next; with one it is kept for that
        // player.
        if (!c.forAnyone) body["userId"] = "U2";
        ASSERT_EQ(Dev("/dev/next-outcome", body), 200);
        auto client = Open("U2");
        // A bet of 80 is covered by the balance of 100, so in the failing-record cases the refusal
        // can come from the trigger; 160 is refused for the balance alone.
        Json refused = spin(*client, c.recordFails ? 80 : 160);
        EXPECT_EQ(refused.value("status", ""), "error") << refused.dump();
        ExpectBalanceFollows(*client, "U2", 100.0);
        // The trigger must go before the next spin, which has to be booked, and before the next
        // such case creates it again under the same name.
        if (c.recordFails) {
            std::lock_guard lock(db->Mutex());
            db->Exec("DROP TRIGGER refuse_spins");
        }
        Json played = spin(*client, 80);
        EXPECT_EQ(played.value("grid", Json()), grid) << played.dump();
        EXPECT_DOUBLE_EQ(played.value("payout", 0.0), 200.0);
        // 100 - 80 + 200 = 220. The refused spin took nothing, and the chosen outcome was still
        // there to pay 2.5 bets.
        EXPECT_EQ(Balance("U2"), 22000);
        Json after = spin(*client, 80);
        EXPECT_NE(after.value("grid", Json()), grid) << "the chosen outcome is played once";
    }
}

TEST_F(GameServerTest, BadFramesGetAnErrorAndChangeNothing) {
    StartServer();
    auto client = Open();
    // From text that is not JSON, through a wrong shape, a missing or unknown event and a bet of
    // the wrong type, to bets the server does not offer. The long number exceeds 64 bits, so a
    // careless conversion could turn it into some other bet. The last frame is well formed but
    // names another user.
    const char* frames[] = {
        "not json",
        "[1,2,3]",
        R"({"userId":"U1","bet":80})",
        R"({"event":"bet","userId":"U1","bet":80})",
        R"({"event":"spin","userId":"U1","bet":"80"})",
        R"({"event":"spin","userId":"U1","bet":80.5})",
        R"({"event":"spin","userId":"U1"})",
        R"({"event":"spin","userId":"U1","bet":81})",
        R"({"event":"spin","userId":"U1","bet":0})",
        R"({"event":"spin","userId":"U1","bet":-80})",
        R"({"event":"spin","userId":"U1","bet":99999999999999999999})",
        R"({"event":"spin","userId":"U9","bet":80})",
    };
    for (const char* frame : frames) {
        client->Send(frame);
        Json reply = Json::parse(client->Read().value_or("{}"));
        EXPECT_EQ(reply.value("status", ""), "error") << frame;
        EXPECT_FALSE(reply.value("message", "").empty()) << frame;
        // Taking this update also keeps the loop in step: left unread, it would be parsed as the
        // reply to the next frame.
        ExpectBalanceFollows(*client, "U1", 1000.0);
        EXPECT_FALSE(reply.contains("grid")) << frame;
    }
    EXPECT_EQ(Balance("U1"), 100000);
    EXPECT_EQ(SpinRows(), 0);
    EXPECT_TRUE(Spin(*client, 80).contains("grid")) << "the connection still plays";
}

// A forgery that always differs from the real signature in its first character.
std::string ChangedFirst(std::string sign) {
    sign[0] = sign[0] == 'A' ? 'B' : 'A';
    return sign;
}

TEST_F(GameServerTest, UnverifiedLaunchesAreRefused) {
    AddUser("U2", 50000);
    StartServer();
    // Taken once so that the signed time and the requestTime in the hand-built addresses are the
    // same text.
    std::string t = std::to_string(Now());
    // The cases built by Target carry a fresh nonce and a matching signature unless the case
    // itself spoils them, so the refusal comes from the named fault. The appended "x" lands in
    // requestTime, the last parameter, and substr(3) cuts off "/ws" to move a good launch to
    // another path.
    struct Case {
        std::string name, target;
        int status;
    } cases[] = {
        {"signed for another user", Target("U1", Now(), "U2"), 403},
        {"older than six hours", Target("U1", Now() - 6 * 3600 - 5), 403},
        {"from the future", Target("U1", Now() + 600), 403},
        {"no signature", "/ws?userId=U1&requestTime=" + t, 403},
        {"signature with a changed character",
         "/ws?userId=U1&sign=" + ChangedFirst(SignLaunch(kSecret, "U1", t, IssueNonce("U1"))) + "&requestTime=" + t, 403},
        {"time that is not a number", Target("U1", Now()) + "x", 403},
        {"signed but unknown user", Target("U7", Now()), 403},
        {"other path", "/game" + Target("U1", Now()).substr(3), 404},
    };
    for (const Case& c : cases) {
        GameTestClient client;
        EXPECT_EQ(client.Connect(server->Port(), c.target), c.status) << c.name;
    }
    // Percent-encoded launch values are decoded before they are checked.
    std::string sign = SignLaunch(kSecret, "U1", t, IssueNonce("U1"));
    std::string encoded;
    // Of the characters Base64 uses, these three have a meaning of their own in a query string;
    // the rest pass through as they are.
    for (char ch : sign) encoded += ch == '+' ? "%2B" : ch == '/' ? "%2F" : ch == '=' ? "%3D" : std::string(1, ch);
    GameTestClient client;
    EXPECT_EQ(client.Connect(server->Port(), "/ws?userId=U1&sign=" + encoded + "&requestTime=" + t), 101);
    EXPECT_EQ(Balance("U1"), 100000);
    EXPECT_EQ(Balance("U2"), 50000);
}

TEST_F(GameServerTest, ASignedAddressAdmitsOneConnectionAtATimeSoonAfterItsLaunch) {
    AddUser("U2", 50000);
    StartServer();
    long long now = Now();
    std::string t = std::to_string(now);
    std::string target = Target("U1", now);
    // Held by pointer so that the connection can be ended in the middle of the test.
    auto first = std::make_unique<GameTestClient>();
    ASSERT_EQ(first->Connect(server->Port(), target), 101);
    struct Case {
        std::string name, target;
    } refused[] = {
        {"the same address while its connection is open (replayed)", target},
        {"a nonce never issued", SignedTarget("U1", now, SignLaunch(kSecret, "U1", t, "0123456789abcdef0123456789abcdef"))},
        {"a nonce issued to another user", SignedTarget("U1", now, SignLaunch(kSecret, "U1", t, IssueNonce("U2")))},
        {"a nonce issued six minutes ago",
         SignedTarget("U1", now, SignLaunch(kSecret, "U1", t, IssueNonce("U1", (now - 6 * 60) * 1000)))},
    };
    for (const Case& c : refused) {
        GameTestClient client;
        EXPECT_EQ(client.Connect(server->Port(), c.target), 403) << c.name;
    }
    // Once that connection has ended, the address reconnects (the slot's Reconnect).
    first.reset();
    std::unique_ptr<GameTestClient> again;
    int status = 0;
    // The server learns of the dropped connection in its own time, so the address may be refused
    // for a moment. Retries every 20 ms for up to five seconds, with a new client for each attempt
    // because a WebSocket stream is not reused after a declined upgrade.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         status != 101 && std::chrono::steady_clock::now() < end;) {
        again = std::make_unique<GameTestClient>();
        status = again->Connect(server->Port(), target);
        if (status != 101) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(status, 101) << "the address of a finished connection";

    // The nonce is the database's, not the process's: another game server over the same
    // database admits a fresh address, and this one refuses it while that connection lives.
    ServiceDb otherDb((dir / "casino.db").string());
    // otherDb is declared before the server built on it, so it is destroyed after it. The same
    // options give both servers the same launch secret.
    GameServer other(otherDb, options);
    ASSERT_TRUE(other.Start());
    std::string fresh = Target("U1", now);
    GameTestClient elsewhere;
    EXPECT_EQ(elsewhere.Connect(other.Port(), fresh), 101);
    GameTestClient here;
    EXPECT_EQ(here.Connect(server->Port(), fresh), 403);
    other.Stop();
}

TEST_F(GameServerTest, SilentServerNeitherAnswersNorPlays) {
    StartServer();
    auto client = Open();
    // Switched on after Open, which waits for the opening balance message.
    ASSERT_EQ(Dev("/dev/silent", {{"on", true}}), 200);
    client->Send(Json{{"event", "spin"}, {"userId", "U1"}, {"bet", 80}}.dump());
    // Silence can be shown only by waiting; 400 ms keeps the test short where the default wait is
    // five seconds.
    EXPECT_FALSE(client->Read(std::chrono::milliseconds(400)));
    EXPECT_EQ(Balance("U1"), 100000);
    EXPECT_EQ(SpinRows(), 0);
}

TEST_F(GameServerTest, PushControlsReachEveryConnection) {
    AddUser("U2", 2500);
    StartServer();
    auto first = Open("U1");
    auto second = Open("U2");
    ASSERT_EQ(Dev("/dev/error", {{"message", "Maintenance"}}), 200);
    // The text is passed on as it stands, unclosed brackets included, so clients can be tested
    // against a broken message.
    ASSERT_EQ(Dev("/dev/malformed", {{"text", "{\"grid\":[[1]"}}), 200);
    ASSERT_EQ(Dev("/dev/balance-update"), 200);
    // Both connections get the three pushes in the order they were requested. The error and the
    // broken text are the same for both, but the balance update is the connection's own: 2500
    // cents reads 25.0 for U2.
    for (auto [client, amount] : {std::pair{first.get(), "1000.0"}, std::pair{second.get(), "25.0"}}) {
        EXPECT_EQ(client->Read(), R"({"status":"error","message":"Maintenance"})");
        EXPECT_EQ(client->Read(), "{\"grid\":[[1]");
        EXPECT_EQ(client->Read(), std::string(R"({"data":{"userId":")") + (client == first.get() ? "U1" : "U2") +
                                      R"(","amount":)" + amount + "}}");
    }
    ASSERT_EQ(Dev("/dev/close"), 200);
    EXPECT_FALSE(first->Read());
    EXPECT_TRUE(first->LastReadClosed());
    EXPECT_FALSE(second->Read());
    EXPECT_EQ(Dev("/dev/nothing"), 404);
    // One reel of two cells is not a full grid, so the control rejects it instead of keeping it
    // for a spin.
    EXPECT_EQ(Dev("/dev/next-outcome", {{"grid", {{1, 2}}}}), 400);
}

TEST_F(GameServerTest, ServesWssWithTheGivenCertificate) {
    // Must come before the client is built: starting with TLS creates the certificate in the
    // test's directory and sets certFile, which the client is given.
    StartServer(true);
    testing::GameTlsTestClient client(certFile);
    ASSERT_EQ(client.Connect(server->Port(), Target("U1", Now())), 101);
    EXPECT_EQ(client.Read(), R"({"data":{"userId":"U1","amount":1000.0}})");
}

}  // namespace
}  // namespace services
