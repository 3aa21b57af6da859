// The client offers permessage-deflate and the game server takes it: the same spins cost the
// player's data plan about two thirds of the bytes, and read the same. Turned off, nothing changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <ctime>
#include <random>
#include <string>

#include "net/ws/WebSocketClient.h"
#include "services/common/LaunchNonces.h"
#include "services/common/LaunchSigner.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"
#include "services/game/GameServer.h"
#include "support/FaultProxy.h"
#include "support/WsTestServer.h"

namespace {

using Kind = net::WsEvent::Kind;
constexpr const char* kSecret = "deflate-test-secret";

// Each test gets its own database file and a running game server; BytesFor then plays one client
// session against them through a counting proxy.
class WebSocketDeflate : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("casino-deflate-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        db = std::make_unique<services::ServiceDb>((dir / "casino.db").string());
        {
            std::lock_guard lock(db->Mutex());
            // Two runs of 30 spins at 80 stake 4,800 in all, far below this balance of 1,000,000
            // whole units, so no spin fails for lack of funds.
            services::SqlStatement(db->Handle(), "INSERT INTO users(id, username, token_hash, balance_cents) VALUES('U1', 'u', 'h', 100000000)").Run();
        }
        services::GameServerOptions options;
        options.launchSecret = kSecret;
        options.seed = 3;
        server = std::make_unique<services::GameServer>(*db, options);
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        // The server holds a reference to the database, so it stops and goes first; the directory
        // is removed only once the database object is gone.
        server->Stop();
        server.reset();
        db.reset();
        std::filesystem::remove_all(dir);
    }

    // Bytes the server sent through the proxy for the balance and 30 spins, and the answers.
    long long BytesFor(bool deflate, std::vector<std::string>& answers) {
        // A new proxy for each call starts the byte count from zero, so the two runs don't add up.
        testnet::FaultProxy proxy(server->Port());
        net::WsOptions options;
        options.deflate = deflate;
        net::WebSocketClient client(options);
        std::string time = std::to_string(std::time(nullptr));
        std::string sign;
        std::string nonce;
        {
            // The running server shares this database handle, hence the lock; the block ends
            // before the client connects.
            std::lock_guard lock(db->Mutex());
            nonce = services::LaunchNonces::Issue(db->Handle(), "U1", static_cast<long long>(std::time(nullptr)) * 1000);
        }
        // Percent-encodes the characters that have a meaning of their own in a query string:
        // "a+b=" becomes "a%2Bb%3D". The nonce is signed but not put in the URL.
        for (char c : services::SignLaunch(kSecret, "U1", time, nonce)) sign += c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : std::string(1, c);
        client.Connect("ws://127.0.0.1:" + std::to_string(proxy.Port()) + "/ws?userId=U1&sign=" + sign + "&requestTime=" + time);
        // The first message is taken here, before any spin, so that it isn't counted among the
        // answers.
        auto events = wstest::PumpUntil(client, wstest::Has(Kind::Message));
        EXPECT_EQ(wstest::KindsOf(events), "Opened Message");
        for (int i = 0; i < 30; ++i) {
            // One spin is in flight at a time: the next goes out only after the wait for the
            // previous answer.
            client.Send(R"({"event":"spin","userId":"U1","bet":80})");
            events = wstest::PumpUntil(client, wstest::Has(Kind::Message));
            for (const auto& e : events) answers.push_back(e.text);
        }
        return proxy.BytesToClients();
    }

    std::filesystem::path dir;
    // Declared before the server, so that it is also destroyed after it.
    std::unique_ptr<services::ServiceDb> db;
    std::unique_ptr<services::GameServer> server;
};

TEST_F(WebSocketDeflate, SpinAnswersTravelCompressedAndReadTheSame) {
    std::vector<std::string> plain, compressed;
    long long plainBytes = BytesFor(false, plain);
    long long compressedBytes = BytesFor(true, compressed);
    // Both runs must have 30 answers, or their byte totals would not be comparable.
    ASSERT_EQ(plain.size(), 30u);
    ASSERT_EQ(compressed.size(), 30u);
    for (const std::string& answer : compressed) EXPECT_NE(answer.find("\"grid\":[["), std::string::npos) << answer;
    // Measured: about two thirds (the grids are random digits; the keys compress away).
    EXPECT_LT(compressedBytes * 4, plainBytes * 3) << "plain " << plainBytes << " bytes, with deflate " << compressedBytes;
}

}  // namespace
