// casino-loadgen-http: the backend under load on loopback, each figure against its baseline
// in the same run. Bounded in connections and time.
//   profile: N keep-alive clients on GET api/v1/user/auth/me, against a bare cpp-httplib
//            server answering a fixed body of the same size with the same clients
//   slow:    S connections that drip a request head and never finish it, while a few clients
//            ask for the profile; their latency is the figure
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "BareServer.h"
#include "LoadRun.h"
#include "SlowCrowd.h"
#include "services/CasinoServices.h"
#include "services/backend/Credentials.h"

namespace {

struct Options {
    std::string scenario = "all";
    int clients = 32;
    int slow = 500;
    double seconds = 5;
    int rounds = 3;
};

const char* kUsage =
    "usage: casino-loadgen-http [profile|slow|all] [--clients N (1-256)] [--slow N (1-2000)] [--seconds S (1-60)]\n"
    "                           [--rounds N (1-10)]\n";

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "profile" || arg == "slow" || arg == "all") {
            options.scenario = arg;
        } else if (i + 1 < argc && arg == "--clients") {
            options.clients = std::atoi(argv[++i]);
        } else if (i + 1 < argc && arg == "--slow") {
            options.slow = std::atoi(argv[++i]);
        } else if (i + 1 < argc && arg == "--seconds") {
            options.seconds = std::atof(argv[++i]);
        } else if (i + 1 < argc && arg == "--rounds") {
            options.rounds = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return options.clients >= 1 && options.clients <= 256 && options.slow >= 1 && options.slow <= 2000 &&
           options.seconds >= 1 && options.seconds <= 60 && options.rounds >= 1 && options.rounds <= 10;
}

// Room for the slow crowd and both ends of every connection in this one process.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::string Get(const std::string& path, const std::string& token) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\n\r\n";
}

// A new account's token, and its profile answer's body (the baseline sends as many bytes).
struct Account {
    std::string token;
    std::string profileBody;
};

std::optional<Account> Register(int port) {
    httplib::Client client("127.0.0.1", port);
    auto registered = client.Post("/api/v1/user/auth/register", "", "application/json");
    if (!registered || registered->status != 200) return std::nullopt;
    Account account;
    account.token = nlohmann::json::parse(registered->body)["data"]["token"].get<std::string>();
    auto profile = client.Get("/api/v1/user/auth/me", {{"Authorization", "Bearer " + account.token}});
    if (!profile || profile->status != 200) return std::nullopt;
    account.profileBody = profile->body;
    return account;
}

loadgen::LoadPlan Plan(int port, std::string request, int clients, double seconds) {
    loadgen::LoadPlan plan;
    plan.port = port;
    plan.request = std::move(request);
    plan.clients = clients;
    plan.duration = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    return plan;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PerRequestMicros(double cpuSeconds, const loadgen::LatencyStats& stats) {
    return stats.millis.empty() ? 0.0 : cpuSeconds * 1e6 / static_cast<double>(stats.millis.size());
}

// Rounds of both servers under the same clients, the order swapped every round, so that a
// machine busy with other work weighs on both alike; the ratio is taken per round.
void Profile(const Options& options, int backendPort, const Account& account) {
    const std::string request = Get("/api/v1/user/auth/me", account.token);
    loadgen::BareServer baseline(account.profileBody, options.clients + 4);
    loadgen::LatencyStats bareAll, oursAll;
    std::vector<double> ratios;
    std::printf("== profile endpoint, %d keep-alive clients, %d rounds of %.0f s each\n", options.clients, options.rounds,
                options.seconds);
    for (int round = 0; round < options.rounds; ++round) {
        loadgen::LatencyStats bare, ours;
        double bareCpu = 0, oursCpu = 0;
        for (int turn = 0; turn < 2; ++turn) {
            bool bareTurn = (turn == 0) == (round % 2 == 0);
            int port = bareTurn ? baseline.Port() : backendPort;
            double cpuBefore = CpuSeconds();
            (bareTurn ? bare : ours) = loadgen::RunLoad(Plan(port, request, options.clients, options.seconds));
            (bareTurn ? bareCpu : oursCpu) = CpuSeconds() - cpuBefore;
        }
        double ratio = bare.PerSecond() > 0 ? ours.PerSecond() / bare.PerSecond() : 0.0;
        ratios.push_back(ratio);
        // Processor time of this whole process (clients and server) per answered request: the
        // clients' share is the same in both turns, so the difference is the server's.
        std::printf("round %d: bare %.0f req/s (%.1f us cpu/req), backend %.0f req/s (%.1f us cpu/req), ratio %.2f\n",
                    round + 1, bare.PerSecond(), PerRequestMicros(bareCpu, bare), ours.PerSecond(),
                    PerRequestMicros(oursCpu, ours), ratio);
        bareAll.Append(bare);
        oursAll.Append(ours);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("%s\n", bareAll.Line("bare cpp-httplib, fixed body").c_str());
    std::printf("%s\n", oursAll.Line("backend GET auth/me").c_str());
    std::printf("throughput ratio backend/bare: median %.2f of %d rounds (aim >= 0.9); p99.9 %.2f ms (aim < 20)\n",
                ratios[ratios.size() / 2], options.rounds, oursAll.Quantile(0.999));
}

void Slow(const Options& options, int backendPort, const std::string& token) {
    const int clients = 4;
    const std::string request = Get("/api/v1/user/auth/me", token);
    // The same clients without the crowd first: what the crowd costs them is the difference.
    loadgen::LatencyStats alone = loadgen::RunLoad(Plan(backendPort, request, clients, options.seconds));
    loadgen::SlowCrowd crowd(backendPort, options.slow, 2.0);
    loadgen::LatencyStats quiet = loadgen::RunLoad(Plan(backendPort, request, clients, options.seconds));
    std::printf("== %d slow connections open (%d opened, %d closed by the server meanwhile), %d clients\n", options.slow,
                crowd.Open(), crowd.ClosedByServer(), clients);
    std::printf("%s\n", alone.Line("backend GET auth/me, no crowd").c_str());
    std::printf("%s\n", quiet.Line("backend GET auth/me, crowd").c_str());
    std::printf("p99 %.2f ms beside the crowd, %.2f ms without (aim < 50)\n", quiet.Quantile(0.99), alone.Quantile(0.99));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    RaiseDescriptorLimit();
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("casino-loadgen-http-" + std::to_string(services::Credentials::RandomBetween(1, 1u << 30))))
                          .string();
    int status = 0;
    {
        services::ServicesOptions so;
        so.dataDir = dir;
        so.quiet = true;
        so.launchSecret = "loadgen-launch-secret";
        services::CasinoServices casino(so);
        if (!casino.Start()) {
            std::cerr << "casino-services failed to start\n";
            return 1;
        }
        std::string url = casino.BackendUrl();
        int port = std::stoi(url.substr(url.rfind(':') + 1));
        std::optional<Account> account = Register(port);
        if (!account) {
            std::cerr << "registration failed\n";
            status = 1;
        } else {
            if (options.scenario != "slow") Profile(options, port, *account);
            if (options.scenario != "profile") Slow(options, port, account->token);
        }
    }
    std::filesystem::remove_all(dir);
    return status;
}
