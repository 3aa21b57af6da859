#pragma once
// The load tool's commands. Each returns the process exit status.
#include <map>
#include <string>
#include <vector>

namespace loadgen {

using Args = std::map<std::string, std::string>;

// prepare: --db PATH --users N --prefix P [--balance CENTS]   players straight into the database
int Prepare(const Args& args);
// run: --port N --db PATH --secret-file FILE --users N --prefix P [--millis MS] [--bet B] [--acks FILE] [--deflate 1]
//      every player spins one spin at a time for MS milliseconds; prints spins/s and p50/p99
int Run(const Args& args);
// stall: --port N --db PATH --secret-file FILE --users N --prefix P [--millis MS]   players that send and never read
int Stall(const Args& args);
// verify: --db PATH --prefix P [--balance CENTS] [--acks FILE]
//      every acknowledged spin is in the ledger, the ledger adds up to each balance, and the
//      database passes integrity_check
int Verify(const Args& args);

// floor: --db PATH --users N --prefix P [--batch B] [--millis MS]
//      the spin transaction's SQL alone on one thread, one commit per batch: spins/s
int Floor(const Args& args);
// pg-baseline: --db postgresql://... --users N --prefix P [--millis MS]
//      the spin transaction in plain libpq, one session per player and one commit per spin:
//      spins/s and p50/p99
int PgBaseline(const Args& args);
// history-player: --url URL --file F   registers a player, its token into F (0600); prints its id
int HistoryPlayer(const Args& args);
// history-fill: --db PATH --user ID --rows N   N transactions for the player, straight into the database
int HistoryFill(const Args& args);
// history-read: --url URL --file F [--millis MS] [--size N] [--before ID [--fixed 1]]   pages through the history by key,
//      newest to oldest and again; prints pages and the latency of a page p50/p99/max
int HistoryRead(const Args& args);
// disk: [--dir DIR] [--millis MS]   small writes made durable one at a time: p50/p99/max
int Disk(const Args& args);

// Bytes the socket has received so far (TCP_INFO), headers and all.
long long TcpBytesReceived(int fd);

std::string Get(const Args& args, const std::string& key, const std::string& fallback = "");
long long Number(const Args& args, const std::string& key, long long fallback);
std::string UserId(const std::string& prefix, long long index);
// The value below which `share` of the values lie (reorders them).
double Percentile(std::vector<double>& values, double share);
// The launch secret: --secret-file FILE (the owner's alone), else --secret S.
std::string Secret(const Args& args);
// A launch nonce for each player, issued into the database at --db as the backend would.
std::vector<std::string> IssueNonces(const Args& args, const std::string& prefix, int users);

}  // namespace loadgen
