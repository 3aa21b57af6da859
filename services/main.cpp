// casino-services: the local backend and game server for development and tests.
#include <malloc.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "services/CasinoServices.h"
#include "services/common/AccountLedger.h"
#include "services/common/ServiceLog.h"
#include "services/game/Simulator.h"

namespace {

// The type the language lets a signal handler write; volatile makes the wait loop in main read it
// afresh on each pass.
volatile std::sig_atomic_t stopRequested = 0;

// Only sets the flag. The real shutdown takes work that is not allowed in a signal handler, so
// main does it.
void OnSignal(int) { stopRequested = 1; }

const char* kUsage =
    "usage: casino-services [--data-dir DIR] [--database URL] [--host HOST] [--port N] [--game-port N]\n"
    "                       [--tls [--cert FILE --key FILE]] [--dev-controls]\n"
    "                       [--launch-secret-file FILE] [--deposit-delay SECONDS] [--quiet]\n"
    "                       [--registrations-per-minute N] [--commit batched|per-spin] [--seed S]\n"
    "       casino-services --simulate N [--seed S]\n"
    "       casino-services --verify [--data-dir DIR | --database URL]\n"
    "  --database is sqlite:PATH (default: sqlite:DIR/casino.db) or postgresql://USER@HOST:PORT/DB;\n"
    "  instances on one PostgreSQL database serve the same players (give them the same secret).\n"
    "  The launch secret is read from --launch-secret-file (mode 0600) or env CASINO_LAUNCH_SECRET;\n"
    "  without either only --dev-controls starts (with a development default). --launch-secret S\n"
    "  still works but shows S to every local user. --verify checks that every account's ledger\n"
    "  adds up to its balance (exit 1 naming each that does not). --commit per-spin books each\n"
    "  spin in its own transaction (the load baseline) instead of in the ledger writer's batches.\n"
    "  --seed makes the game server's draws repeat (measurements that must play the same spins).\n";

// Applies one option that takes a value; false for an unknown option or a bad value.
bool ApplyValue(services::ServicesOptions& options, const std::string& arg, const std::string& value) {
    if (arg == "--data-dir") options.dataDir = value;
    else if (arg == "--database") options.database = value;
    else if (arg == "--host") options.host = value;
    else if (arg == "--port") options.backendPort = std::stoi(value);
    else if (arg == "--game-port") options.gamePort = std::stoi(value);
    else if (arg == "--cert") options.certFile = value;
    else if (arg == "--key") options.keyFile = value;
    else if (arg == "--launch-secret") options.launchSecret = value;
    else if (arg == "--launch-secret-file") options.launchSecretFile = value;
    else if (arg == "--deposit-delay") options.depositDelaySeconds = std::stod(value);
    else if (arg == "--registrations-per-minute") options.backendLimits.registrationsPerMinute = std::stoi(value);
    else if (arg == "--seed") options.gameSeed = static_cast<unsigned>(std::stoul(value) % 4294967295u) + 1;
    else if (arg == "--commit" && (value == "batched" || value == "per-spin")) options.gamePerSpinCommit = value == "per-spin";
    else return false;
    return options.depositDelaySeconds >= 0;
}

std::optional<services::ServicesOptions> ParseOptions(int argc, char** argv) {
    services::ServicesOptions options;
    // Set before the loop so that --data-dir can replace it; a repeated option keeps its last
    // value.
    options.dataDir = "./casino-data";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--tls") {
            options.tls = true;
        } else if (arg == "--dev-controls") {
            options.devControls = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else {
            // Anything that is not one of the three flags above is taken to need a value, so an
            // unknown word at the end fails here and one further left fails in ApplyValue.
            if (i + 1 >= argc) return std::nullopt;
            try {
                // The increment consumes the value, so the loop does not read it as an option of
                // its own.
                if (!ApplyValue(options, arg, argv[++i])) return std::nullopt;
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
    }
    return options;
}

struct SimulateOptions {
    long long spins = 0;
    unsigned long long seed = 1;
};

// "--simulate N [--seed S]" plays N spins offline; nullopt when the command line is another.
std::optional<SimulateOptions> ParseSimulate(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != "--simulate") return std::nullopt;
    SimulateOptions simulate;
    try {
        simulate.spins = std::stoll(argv[2]);
        // Only the two exact shapes pass: "--simulate 100" has argc 3 and "--simulate 100 --seed
        // 7" has argc 5. A --seed without its number makes argc 4 and is refused.
        if (argc == 5 && std::string(argv[3]) == "--seed") simulate.seed = std::stoull(argv[4]);
        else if (argc != 3) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Run therefore gets at least one spin from the command line.
    if (simulate.spins <= 0) return std::nullopt;
    return simulate;
}

// "--verify [--data-dir DIR | --database URL]": every account's ledger summed against its
// balance, read from a snapshot (running servers may go on meanwhile). 0 when all agree, 1
// naming each that does not, 2 when the database cannot be read.
int Verify(int argc, char** argv) {
    std::string database = "sqlite:./casino-data/casino.db";
    if (argc == 4 && std::string(argv[2]) == "--data-dir") database = std::string("sqlite:") + argv[3] + "/casino.db";
    else if (argc == 4 && std::string(argv[2]) == "--database") database = argv[3];
    else if (argc != 2) {
        std::cerr << kUsage;
        return 2;
    }
    services::LedgerAudit audit;
    try {
        audit = services::AccountLedger::AuditFile(database);
    } catch (const std::exception& error) {
        std::cerr << "verify: " << error.what() << std::endl;
        return 2;
    }
    for (const services::LedgerMismatch& m : audit.mismatches) {
        std::cout << "ledger mismatch: " << m.userId << " balance " << m.balanceCents << " cents, ledger "
                  << m.ledgerCents << " cents" << std::endl;
    }
    std::cout << "verify: " << audit.accounts << " accounts, " << audit.mismatches.size() << " mismatches"
              << std::endl;
    return audit.mismatches.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Each network thread allocates from an arena of its own, and glibc gives an arena's free
    // top back to the kernel as soon as it passes 128 KiB: under load that was a madvise, and a
    // TLB flush on every core, several times per batch of answers. A server keeps what it used.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    if (argc >= 2 && std::string(argv[1]) == "--verify") return Verify(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--simulate") {
        std::optional<SimulateOptions> simulate = ParseSimulate(argc, argv);
        if (!simulate) {
            std::cerr << kUsage;
            return 2;
        }
        services::Simulator::Print(services::Simulator::Run(simulate->spins, simulate->seed), std::cout);
        return 0;
    }
    std::optional<services::ServicesOptions> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    if (!options->launchSecret.empty()) {
        services::SLog::Warn("--launch-secret puts the secret where every local user can read it "
                             "(/proc/PID/cmdline): use --launch-secret-file or CASINO_LAUNCH_SECRET");
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        services::CasinoServices casino(*options);
        if (!casino.Start()) {
            services::SLog::Error("casino-services failed to start");
            return 1;
        }
        // Printed even with --quiet: scripts wait for this line to learn the address.
        std::cout << "[INFO] backend listening on " << casino.BackendUrl() << std::endl;
        std::cout << "[INFO] game server at " << casino.GameServerUrl() << std::endl;
        while (!stopRequested) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        casino.Stop();
    } catch (const std::exception& error) {
        services::SLog::Error(std::string("casino-services: ") + error.what());
        return 1;
    }
    return 0;
}
