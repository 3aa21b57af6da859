// run and stall: many players against one game server, each on a thread of its own.
#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "LoadCommands.h"
#include "SpinClient.h"

namespace loadgen {

// Partly orders the values around one index, which is cheaper than a full sort when few
// percentiles are wanted. The share must lie between 0 and 1: for 1000 values, 0.999 picks index
// 998 and 1.0 the largest. An empty vector gives 0.
double Percentile(std::vector<double>& values, double share) {
    if (values.empty()) return 0;
    auto at = values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr long long kMaxSpinsPerPlayer = 2000000;  // a bound on top of the time bound

// One element per player, written by that player's thread alone and read by Run after the join, so
// no lock is needed.
struct Player {
    long long bytes = 0;  // received over the spins (the opening balance excluded)
    std::vector<double> latenciesMs;
    std::vector<Ack> acks;
    long long failures = 0;
    std::string error;
};

// The next spin goes out after the previous answer has arrived, so a player has at most one spin
// in flight. The deadline is checked between spins, so the last one may finish after it. A spin
// that fails leaves neither a latency nor an acknowledgement.
void Play(SpinClient& client, Player& player, Clock::time_point end, int bet) {
    for (long long i = 0; i < kMaxSpinsPerPlayer && Clock::now() < end; ++i) {
        Ack ack;
        auto sent = Clock::now();
        if (!client.Spin(bet, ack)) {
            player.error = client.LastError();
            return;  // a dropped connection (the server was killed) ends this player
        }
        player.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        player.acks.push_back(std::move(ack));
    }
}

// Appends, so several runs can collect into one file before Verify reads it. The field order must
// match what CheckAcks extracts.
void WriteAcks(const std::string& file, const std::vector<Player>& players) {
    if (file.empty()) return;
    std::ofstream out(file, std::ios::app);
    for (const Player& player : players) {
        for (const Ack& ack : player.acks) out << ack.userId << ' ' << ack.spinId << ' ' << ack.balanceCents << '\n';
    }
}

}  // namespace

int Run(const Args& args) {
    int port = static_cast<int>(Number(args, "port", 0));
    int users = static_cast<int>(Number(args, "users", 1));
    std::string prefix = Get(args, "prefix", "load-");
    std::string secret = Secret(args);
    // Issued here in one go, before any player's thread starts, so the threads themselves need no
    // database access.
    std::vector<std::string> nonces = IssueNonces(args, prefix, users);
    auto seconds = std::chrono::duration<double>(static_cast<double>(Number(args, "millis", 5000)) / 1000.0);
    int bet = static_cast<int>(Number(args, "bet", 80));
    bool deflate = Number(args, "deflate", 0) != 0;

    std::vector<Player> players(static_cast<std::size_t>(users));
    // The extra place is for the main thread. No player spins until every connection has either
    // opened or failed.
    std::barrier start(users + 1);
    std::atomic<int> opened{0};
    Clock::time_point begin, end;
    std::vector<std::thread> threads;
    for (int i = 0; i < users; ++i) {
        threads.emplace_back([&, i] {
            SpinClient client(port, UserId(prefix, i), secret, nonces[static_cast<std::size_t>(i)]);
            bool ok = client.Open(deflate);
            Player& player = players[static_cast<std::size_t>(i)];
            if (ok) ++opened;
            else player.error = client.LastError();
            // A player that could not connect must arrive too, or the barrier would hold the
            // others forever.
            start.arrive_and_wait();
            if (ok) {
                // The difference leaves out the handshake and the first message, both received
                // during Open.
                long long before = client.BytesReceived();
                Play(client, player, end, bet);
                player.bytes = client.BytesReceived() - before;
            }
        });
    }
    // Both times are set before the main thread arrives at the barrier, and players read end after
    // passing it, so the plain variables need no further synchronisation.
    begin = Clock::now();
    end = begin + std::chrono::duration_cast<Clock::duration>(seconds);
    start.arrive_and_wait();
    for (std::thread& thread : threads) thread.join();
    // Capped at the deadline, so answers that arrive late do not stretch the interval. If every
    // player drops after 2 of 5 seconds, the rate is taken over about 2.
    double elapsed = std::chrono::duration<double>(std::min(Clock::now(), end) - begin).count();

    std::vector<double> latencies;
    long long dropped = 0, bytes = 0;
    for (const Player& player : players) {
        bytes += player.bytes;
        latencies.insert(latencies.end(), player.latenciesMs.begin(), player.latenciesMs.end());
        // Counts players who could not open as well as those whose connection ended during the
        // run.
        if (!player.error.empty()) ++dropped;
    }
    WriteAcks(Get(args, "acks"), players);
    std::size_t spins = latencies.size();
    std::printf("clients %d opened %d spins %zu seconds %.2f spins/s %.0f p50 %.2f ms p99 %.2f ms p999 %.2f ms max %.2f ms "
                "dropped %lld "
                "bytes/spin %.0f\n",
                users, opened.load(), spins, elapsed, elapsed > 0 ? static_cast<double>(spins) / elapsed : 0.0,
                Percentile(latencies, 0.5), Percentile(latencies, 0.99), Percentile(latencies, 0.999),
                Percentile(latencies, 1.0), dropped,
                spins > 0 ? static_cast<double>(bytes) / static_cast<double>(spins) : 0.0);
    // Reports the lowest-numbered player with an error, which need not be the one that failed
    // earliest.
    for (const Player& player : players) {
        if (!player.error.empty()) {
            std::fprintf(stderr, "first ended player: %s\n", player.error.c_str());
            break;
        }
    }
    // Drops during the run do not change the status, so a test that kills the server midway still
    // gets 0 if all players had connected.
    return opened.load() == users ? 0 : 1;
}

// There is no common start here: each player begins sending as soon as it is connected, and one
// that cannot open leaves without a report.
int Stall(const Args& args) {
    int port = static_cast<int>(Number(args, "port", 0));
    int users = static_cast<int>(Number(args, "users", 1));
    std::string prefix = Get(args, "prefix", "load-");
    std::string secret = Secret(args);
    std::vector<std::string> nonces = IssueNonces(args, prefix, users);
    auto end = Clock::now() + std::chrono::milliseconds(Number(args, "millis", 5000));
    constexpr long long kMaxFrames = 3000000;
    std::atomic<long long> sent{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < users; ++i) {
        threads.emplace_back([&, i] {
            SpinClient client(port, UserId(prefix, i), secret, nonces[static_cast<std::size_t>(i)]);
            if (!client.Open()) return;
            // Small frames that each earn an error report, which this player never reads.
            for (long long n = 0; n < kMaxFrames && Clock::now() < end; ++n) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
                // The remaining time is cut to whole milliseconds, so 0.4 ms becomes 0; the lower
                // bound of 1 still gives the write a moment. Once the server takes no more data, a
                // write can wait here until the deadline, then fail and end the loop.
                if (!client.SendOnly("{}", std::max(left, std::chrono::milliseconds(1)))) break;
                // Counts frames whose write completed on this side, which does not show that the
                // server has handled them.
                ++sent;
            }
            // Stay connected, still not reading, until the time is up.
            std::this_thread::sleep_until(end);
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::printf("non-reading clients %d frames sent %lld\n", users, sent.load());
    return 0;
}

}  // namespace loadgen
