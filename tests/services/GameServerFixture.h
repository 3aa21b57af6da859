#pragma once
// A game server of its own per test, on a free loopback port over a fresh database, with
// helpers to open connections, spin and use the dev controls.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "services/common/LaunchNonces.h"
#include "services/common/LaunchSigner.h"
#include "services/common/SelfSignedCert.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"
#include "services/game/GameServer.h"
#include "support/BackendClient.h"
#include "support/GameTestClient.h"

namespace services {

using Json = nlohmann::json;
using testing::GameTestClient;

// Both ends use it: StartServer hands it to the server and Target signs with it, so the two must
// stay the same for a launch to verify.
inline constexpr const char* kSecret = "game-test-secret";

inline long long Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// A grid with no win: each reel holds a symbol of its own.
inline Json QuietGrid() { return Json::array({{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}, {5, 5, 5, 5}}); }

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("casino-game-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        db = std::make_unique<ServiceDb>((dir / "casino.db").string());
        AddUser("U1", 100000);
    }

    // The server goes before the database it works on, and both are gone before their directory is
    // removed. A test may end without having started a server.
    void TearDown() override {
        if (server) server->Stop();
        server.reset();
        db.reset();
        std::filesystem::remove_all(dir);
    }

    // Tests may change `options` before starting.
    void StartServer(bool tls = false) {
        // These fields are overwritten whatever a test put in options beforehand. A failed ASSERT
        // below leaves this helper only, not the calling test.
        options.launchSecret = kSecret;
        options.devControls = true;
        options.seed = 7;
        options.tls = tls;
        if (tls) {
            auto pair = SelfSignedCert::Ensure(dir.string());
            ASSERT_TRUE(pair);
            certFile = pair->certFile;
            options.certFile = pair->certFile;
            options.keyFile = pair->keyFile;
        }
        server = std::make_unique<GameServer>(*db, options);
        ASSERT_TRUE(server->Start());
    }

    void AddUser(const std::string& id, long long cents) {
        std::lock_guard lock(db->Mutex());
        SqlStatement(db->Handle(), "INSERT INTO users(id, username, token_hash, balance_cents) VALUES(?, ?, ?, ?)")
            .Bind(1, id).Bind(2, "user " + id).Bind(3, "hash-" + id).Bind(4, static_cast<std::int64_t>(cents)).Run();
    }

    // Gives -1 for an unknown user, so a missing row can't pass for an empty balance.
    long long Balance(const std::string& id) {
        std::lock_guard lock(db->Mutex());
        SqlStatement query(db->Handle(), "SELECT balance_cents FROM users WHERE id = ?");
        query.Bind(1, id);
        return query.Step() ? query.Int64(0) : -1;
    }

    long long SpinRows() {
        std::lock_guard lock(db->Mutex());
        SqlStatement query(db->Handle(), "SELECT COUNT(*) FROM spins");
        return query.Step() ? query.Int64(0) : -1;
    }

    // A launch nonce as the backend issues it, for the user (at nowMs unless told).
    std::string IssueNonce(const std::string& user, long long nowMs = Now() * 1000) {
        std::lock_guard lock(db->Mutex());
        return LaunchNonces::Issue(db->Handle(), user, nowMs);
    }

    // The launch values go in unescaped, as the client puts them; a nonce of its own each.
    std::string Target(const std::string& user, long long time, const std::string& signedUser = "") {
        std::string signer = signedUser.empty() ? user : signedUser;
        return SignedTarget(user, time, SignLaunch(kSecret, signer, std::to_string(time), IssueNonce(signer)));
    }
    static std::string SignedTarget(const std::string& user, long long time, const std::string& sign) {
        return "/ws?userId=" + user + "&sign=" + sign + "&requestTime=" + std::to_string(time);
    }

    // Opens a connection for the user and takes the balance update it starts with.
    std::unique_ptr<GameTestClient> Open(const std::string& user = "U1") {
        // The checks are EXPECT because ASSERT can't be used in a function that returns a value.
        // Without the read here, the greeting would be taken for the reply to the first spin.
        auto client = std::make_unique<GameTestClient>();
        EXPECT_EQ(client->Connect(server->Port(), Target(user, Now())), 101);
        std::optional<std::string> first = client->Read();
        EXPECT_TRUE(first && Json::parse(*first).contains("data")) << first.value_or("(nothing)");
        return client;
    }

    // The frame names U1, so tests with other users build their own. When no reply comes the
    // result is a null Json, for which contains() is false.
    Json Spin(GameTestClient& client, int bet) {
        client.Send(Json{{"event", "spin"}, {"userId", "U1"}, {"bet", bet}}.dump());
        std::optional<std::string> reply = client.Read();
        return reply ? Json::parse(*reply) : Json();
    }

    // Every refusal is followed by the booked balance, so the client need not guess it.
    void ExpectBalanceFollows(GameTestClient& client, const std::string& user, double amount) {
        std::optional<std::string> update = client.Read();
        ASSERT_TRUE(update) << "no balance update after the refusal";
        Json data = Json::parse(*update).value("data", Json());
        EXPECT_EQ(data.value("userId", ""), user) << *update;
        EXPECT_DOUBLE_EQ(data.value("amount", -1.0), amount) << *update;
    }

    int Dev(const std::string& path, const Json& body = Json::object()) {
        testing::BackendClient http("http://127.0.0.1:" + std::to_string(server->Port()));
        return http.Post(path, body.dump()).status;
    }

    std::filesystem::path dir;
    std::unique_ptr<ServiceDb> db;
    std::unique_ptr<GameServer> server;
    GameServerOptions options;
    std::string certFile;
};

}  // namespace services
