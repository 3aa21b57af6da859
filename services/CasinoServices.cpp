/*
 * Runs the backend and the game server over one shared database. Construction prepares what both
 * need, in order: the private data directory, its lock, the launch secret and the database. Start
 * then checks the secret and the certificate before it brings up the backend and, after it, the
 * game server; a failure leaves neither running. Stop ends the servers but keeps the database and
 * the lock, which last until destruction.
 */
#include "services/CasinoServices.h"

#include <cstdlib>
#include <filesystem>

#include "services/backend/BackendServer.h"
#include "services/common/DataDir.h"
#include "services/common/KeptPorts.h"
#include "services/common/LaunchSecretFile.h"
#include "services/common/SelfSignedCert.h"
#include "services/common/ServiceDb.h"
#include "services/common/ServiceLog.h"
#include "services/game/GameServer.h"

namespace services {
namespace {

// The first source that applies wins. An environment variable that is set but empty counts as
// unset. The per-directory secret comes before the development default, so with both switches on
// the default is not used. An empty result is no error here: Start refuses it.
std::string ResolveLaunchSecret(const ServicesOptions& options) {
    if (!options.launchSecret.empty()) {
        return options.launchSecret;
    }
    if (!options.launchSecretFile.empty()) {
        return LaunchSecretFile::Read(options.launchSecretFile);
    }
    if (const char* env = std::getenv("CASINO_LAUNCH_SECRET"); env && *env) {
        return env;
    }
    if (options.secretPerDataDir) {
        return LaunchSecretFile::Ensure(options.dataDir);
    }
    if (options.devControls) {
        SLog::Warn("launch secret not set: using the development default (dev controls are on)");
        return kDevLaunchSecret;
    }
    return {};
}

}  // namespace

CasinoServices::CasinoServices(ServicesOptions given) : options(std::move(given)) {
    SLog::SetQuiet(options.quiet);
    if (options.dataDir.empty()) {
        options.dataDir = "casino-data";
    }
    DataDir::MakePrivate(options.dataDir);
    // Taken before the secret is resolved and the database opened, since both may create files in
    // this directory.
    lock = std::make_unique<DataDirLock>(options.dataDir);
    options.launchSecret = ResolveLaunchSecret(options);
    if (options.database.empty()) options.database = "sqlite:" + (std::filesystem::path(options.dataDir) / "casino.db").string();
    db = std::make_unique<ServiceDb>(options.database);
}

CasinoServices::~CasinoServices() {
    // Both servers were built on *db, so they must be gone before it is closed.
    Stop();
    db.reset();  // closed before the lock is given up
}

bool CasinoServices::Start() {
    // A set backend means a completed start, so a repeated call changes nothing.
    if (backend) {
        return true;
    }
    if (options.launchSecret.empty()) {
        // Anyone could sign launches with the published default for any user id.
        SLog::Error("no launch secret: give --launch-secret or CASINO_LAUNCH_SECRET "
                    "(only --dev-controls runs with the development default)");
        return false;
    }
    if (options.tls && !ResolveCertificate()) {
        return false;
    }
    KeptPorts kept;
    if (options.keepPorts) kept = KeptPorts::Read(options.dataDir, options.host);
    // Only a port of 0 takes the kept one; a given port stays.
    if (options.keepPorts && options.backendPort == 0) options.backendPort = kept.backend;
    if (options.keepPorts && options.gamePort == 0) options.gamePort = kept.game;
    // Held in a local until it listens, so a failed start leaves backend null and Start can be
    // tried again.
    auto server = std::make_unique<BackendServer>(*db, options, certFile, keyFile);
    if (!server->Start()) {
        return false;
    }
    backend = std::move(server);
    GameServerOptions gameOptions{options.host, options.gamePort, options.tls, certFile, keyFile,
                                  options.launchSecret, options.devControls};
    gameOptions.seed = options.gameSeed;
    gameOptions.game = options.game;
    gameOptions.commit = options.gamePerSpinCommit ? LedgerCommit::PerSpin : LedgerCommit::Batched;
    game = std::make_unique<GameServer>(*db, gameOptions);
    if (!game->Start()) {
        // Takes down the running backend too; otherwise the next Start would return true with no
        // game server.
        Stop();
        return false;
    }
    // Every store has set up its tables by now.
    db->MarkSchemaCurrent();
    if (options.keepPorts) KeptPorts::Write(options.dataDir, {backend->Port(), game->Port()});
    return true;
}

// Stops in the reverse of the start order. The null checks let the destructor call it again after
// an explicit Stop.
void CasinoServices::Stop() {
    if (game) {
        game->Stop();
        game.reset();
    }
    if (backend) {
        backend->Stop();
        backend.reset();
    }
}

std::string CasinoServices::BackendUrl() const { return backend ? backend->Url() : std::string(); }

std::string CasinoServices::GameServerUrl() const {
    if (!game) return {};
    return std::string(options.tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(game->Port()) + "/ws";
}

std::string CasinoServices::CertFile() const { return certFile; }

std::string CasinoServices::KeyFile() const { return keyFile; }

ServiceDb& CasinoServices::Db() { return *db; }

const ServicesOptions& CasinoServices::Options() const { return options; }

// Giving just one of the two files is an error, not a reason to fall back to the self-signed pair.
bool CasinoServices::ResolveCertificate() {
    if (!options.certFile.empty() || !options.keyFile.empty()) {
        if (options.certFile.empty() || options.keyFile.empty()) {
            SLog::Error("--cert and --key must be given together");
            return false;
        }
        certFile = options.certFile;
        keyFile = options.keyFile;
        return true;
    }
    auto pair = SelfSignedCert::Ensure(options.dataDir);
    if (!pair) {
        return false;
    }
    certFile = pair->certFile;
    keyFile = pair->keyFile;
    return true;
}

}  // namespace services
