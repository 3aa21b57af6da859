#pragma once
// Services instances over a fresh database on either engine: a SQLite file of the test's own,
// or a new database in the process's throw-away PostgreSQL cluster, which several instances
// can share. Players sign in, launch the slot and spin through the instances' real routes.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "BackendTestUtil.h"
#include "support/GameTestClient.h"
#include "support/PgCluster.h"

namespace services::testing {

enum class Engine { Sqlite, Postgres };

inline std::string EngineName(Engine engine) { return engine == Engine::Sqlite ? "Sqlite" : "Postgres"; }

inline const std::string kWallet = "/api/v1/user/main-balance-transactions";

inline Json WithdrawBody(long long amount) {
    return {{"amount", amount}, {"paymentMethodId", 1}, {"accountNumber", "09111222333"}, {"accountName", "Mg Mg"}};
}

inline Json DepositBody(long long amount, const std::string& code) {
    return {{"amount", amount}, {"paymentMethodDetailId", 1}, {"accountNumber", "09123456789"},
            {"accountName", "Mg Mg"}, {"transactionCode", code}};
}

// One instance of the services and a client of its backend.
struct Instance {
    std::unique_ptr<CasinoServices> services;
    std::unique_ptr<BackendClient> client;

    int GamePort() const {
        std::string url = services->GameServerUrl();
        std::size_t colon = url.rfind(':');
        return std::stoi(url.substr(colon + 1, url.find('/', colon) - colon - 1));
    }
    // A game connection for the token's account, launched through this instance's backend
    // (or another's: the launch is signed with the secret they share), its first balance
    // update taken.
    std::unique_ptr<GameTestClient> OpenGame(const std::string& token, Instance* launcher = nullptr) {
        Reply launch = (launcher ? launcher : this)->client->Post("/api/v1/user/operators/aos/launch-game", "{}", token);
        EXPECT_EQ(launch.status, 200) << launch.raw;
        const Json& data = launch.body["data"];
        std::string sign;
        for (char c : data["sign"].get<std::string>()) sign += c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : std::string(1, c);
        auto game = std::make_unique<GameTestClient>();
        std::string target = "/ws?userId=" + data["userId"].get<std::string>() + "&sign=" + sign +
                             "&requestTime=" + std::to_string(data["time"].get<long long>());
        EXPECT_EQ(game->Connect(GamePort(), target), 101);
        EXPECT_TRUE(game->Read()) << "no balance update on opening";
        return game;
    }
};

class EngineWorld {
public:
    explicit EngineWorld(Engine engine) : engine(engine) {
        dir = FreshDir("engines");
        database = engine == Engine::Sqlite ? "sqlite:" + dir + "/casino.db" : support::PgCluster::Shared().NewDatabase();
    }
    ~EngineWorld() {
        instances.clear();
        std::filesystem::remove_all(dir);
    }

    // Another instance on the same database, with a data directory of its own (safe from
    // several threads at once).
    Instance& Start(ServicesOptions options = {}) {
        if (options.dataDir.empty()) {
            std::lock_guard lock(mutex);
            options = TestOptions(dir + "/instance" + std::to_string(++started));
        }
        options.database = database;
        Instance instance;
        instance.services = std::make_unique<CasinoServices>(std::move(options));
        EXPECT_TRUE(instance.services->Start());
        instance.client = std::make_unique<BackendClient>(instance.services->BackendUrl(), instance.services->CertFile());
        std::lock_guard lock(mutex);
        instances.push_back(std::move(instance));
        return instances.back();
    }
    void StopAll() { instances.clear(); }

    Engine engine;
    std::string dir;
    std::string database;
    std::deque<Instance> instances;
    std::mutex mutex;
    int started = 0;  // references stay valid as instances are added
};

// Tests of the shared database need a PostgreSQL server of their own to start.
#define SKIP_WITHOUT_POSTGRES(engine)                                                            \
    if ((engine) == ::services::testing::Engine::Postgres && !::support::PgCluster::Built()) \
    GTEST_SKIP() << "built without PostgreSQL"

}  // namespace services::testing
