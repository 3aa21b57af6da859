// history-player, history-fill and history-read: a player whose transaction history is
// millions of rows deep, read page after page beside the spins. Loopback only, bounded.
#include <httplib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "LoadCommands.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace loadgen {
namespace {

using Clock = std::chrono::steady_clock;
// The path is joined to the query string by HistoryRead, while the host and port come from --url.
constexpr const char* kHistory = "/api/v1/user/main-balance-transactions";

// A request that cannot connect within 5 seconds or waits more than 10 for data comes back as an
// empty result, which is why callers test the result itself before its status.
httplib::Client Backend(const std::string& url) {
    httplib::Client client(url);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

}  // namespace

// Registers first because the profile request needs the token that registration returns. Standard
// output carries just the player's id, so a script can capture it for history-fill --user and give
// the same --file to history-read.
int HistoryPlayer(const Args& args) {
    httplib::Client client = Backend(Get(args, "url"));
    auto registered = client.Post("/api/v1/user/auth/register", "{}", "application/json");
    if (!registered || registered->status != 200) throw std::runtime_error("registration failed");
    std::string token = nlohmann::json::parse(registered->body)["data"]["token"];
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    auto me = client.Get("/api/v1/user/auth/me", auth);
    if (!me || me->status != 200) throw std::runtime_error("profile failed");
    std::string id = nlohmann::json::parse(me->body)["data"]["id"];
    // The token stays in a file of the owner's alone, never on a command line or the output.
    std::string file = Get(args, "file");
    {
        std::ofstream out(file, std::ios::trunc);
        out << token << '\n';
    }
    ::chmod(file.c_str(), 0600);
    std::printf("%s\n", id.c_str());
    return 0;
}

// Rows get creation times one millisecond apart, ending just before now, so insertion order and
// time order agree. With --rows 1000000 the first is stamped now - 1000000 and the last now - 1.
int HistoryFill(const Args& args) {
    services::ServiceDb db(Get(args, "db"));
    std::string user = Get(args, "user");
    long long rows = Number(args, "rows", 1000000);
    constexpr long long kChunk = 200000;
    // The database mutex is held for the whole fill, not taken again for each chunk.
    std::lock_guard lock(db.Mutex());
    long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    // One transaction per chunk bounds how much is uncommitted at once: 450000 rows commit as
    // 200000, 200000 and 50000. Chunks already committed stay if a later one throws. The header
    // has no increment because the inner loop advances done.
    for (long long done = 0; done < rows;) {
        services::ServiceDb::Transaction transaction(db);
        for (long long i = 0; i < kChunk && done < rows; ++i, ++done) {
            services::SqlStatement(db.Statements(),
                                   "INSERT INTO transactions(user_id, transaction_type, amount_cents, payment_method_id,"
                                   " account_name, account_number, transaction_code, status, created_ms, updated_ms)"
                                   " VALUES(?, 'WITHDRAW', 100, 1, 'Mg Mg', '09111222333', '', 'SUCCESS', ?, ?)")
                .Bind(1, user).Bind(2, static_cast<std::int64_t>(now - rows + done))
                .Bind(3, static_cast<std::int64_t>(now - rows + done))
                .Run();
        }
        transaction.Commit();
    }
    std::printf("history of %s: %lld rows\n", user.c_str(), rows);
    return 0;
}

int HistoryRead(const Args& args) {
    httplib::Client client = Backend(Get(args, "url"));
    std::string token;
    // Extraction stops at white space, so the newline that HistoryPlayer wrote after the token
    // does not end up in the header.
    std::ifstream(Get(args, "file")) >> token;
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    auto end = Clock::now() + std::chrono::milliseconds(Number(args, "millis", 5000));
    long long size = Number(args, "size", 50);
    constexpr long long kMaxPages = 10000000;
    std::vector<double> millis;
    // --before B --fixed 1: the same (deep) page again and again.
    const std::string first = Get(args, "before");
    const bool fixed = Number(args, "fixed", 0) != 0;
    // An empty value asks for the newest page. Without --fixed, a given --before serves the first
    // request alone; later keys come from each answer's nextBefore, and a null there leads back to
    // the newest page.
    std::string before = first;
    long long rows = 0;
    while (static_cast<long long>(millis.size()) < kMaxPages && Clock::now() < end) {
        std::string path = std::string(kHistory) + "?size=" + std::to_string(size) + (before.empty() ? "" : "&before=" + before);
        auto start = Clock::now();
        auto page = client.Get(path, auth);
        // Timed before the answer is checked or parsed, so JSON decoding on this side does not
        // count as page latency.
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!page || page->status != 200) throw std::runtime_error("history page failed");
        nlohmann::json data = nlohmann::json::parse(page->body)["data"];
        rows += static_cast<long long>(data["content"].size());
        // Down to the oldest page, then from the top again.
        if (!fixed) before = data["nextBefore"].is_null() ? "" : std::to_string(data["nextBefore"].get<long long>());
    }
    std::sort(millis.begin(), millis.end());
    // The index is rounded down: with 200 samples, 0.5 picks index 99 and 0.99 picks 197. No
    // samples, as with --millis 0, gives 0.
    auto at = [&](double q) { return millis.empty() ? 0.0 : millis[static_cast<std::size_t>(q * static_cast<double>(millis.size() - 1))]; };
    std::printf("history pages %zu rows %lld p50 %.2f ms p99 %.2f ms max %.2f ms\n", millis.size(), rows, at(0.5), at(0.99),
                millis.empty() ? 0.0 : millis.back());
    return 0;
}

}  // namespace loadgen
