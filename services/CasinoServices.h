#pragma once
// The local casino services in one object: the backend's REST API and the game server, sharing
// one database. The casino-services program and the client's embedded mode both start it.
#include <memory>
#include <string>

#include "rules/GameData.h"
#include "services/backend/BackendLimits.h"

namespace services {

class ServiceDb;
class DataDirLock;
class BackendServer;
class GameServer;

struct ServicesOptions {
    std::string dataDir;              // certificates, secrets; the database by default
    // "sqlite:PATH" or "postgresql://..." (see DatabaseLocation); empty: sqlite:dataDir/casino.db.
    // Instances on one PostgreSQL database serve the same accounts.
    std::string database;
    std::string host = "127.0.0.1";
    int backendPort = 0;              // 0 = any free port
    int gamePort = 0;                 // used by the game server
    bool tls = false;
    std::string certFile, keyFile;    // empty with tls: self-signed, generated into dataDir
    bool devControls = false;
    // HMAC secret of the signed slot launch; empty: launchSecretFile, else env
    // CASINO_LAUNCH_SECRET, else (only with
    // devControls) the development default kDevLaunchSecret; without any, Start() refuses.
    std::string launchSecret;
    // A file holding the secret (see LaunchSecretFile::Read); taken before the environment.
    std::string launchSecretFile;
    // The client's embedded services: when no secret is given, a random one made once and
    // kept in dataDir (see LaunchSecretFile.h).
    bool secretPerDataDir = false;
    // The client's embedded services: listen on the ports of the last start under dataDir
    // when they are free (unfixed ports only), and keep the ports of this start there.
    bool keepPorts = false;
    // The game server books each spin in its own transaction (the load baseline).
    bool gamePerSpinCommit = false;
    double depositDelaySeconds = 5.0;
    long long demoBalanceCents = 10000000;
    bool quiet = false;
    unsigned gameSeed = 0;            // the game server's draws; 0 = random
    const rules::GameData* game = nullptr;  // the slot the game server plays; Torvan when none
    BackendLimits backendLimits;      // request sizes, deadlines, registration rate, log upkeep
};

// Development default of the launch secret; published, so accepted only with dev controls.
inline constexpr const char* kDevLaunchSecret = "casino-dev-launch-secret";

class CasinoServices {
public:
    // Creates the data directory (0700), takes its lock for this object's life and opens the
    // database; throws std::runtime_error when any fails (another process holding the lock
    // is named by its pid).
    explicit CasinoServices(ServicesOptions options);
    ~CasinoServices();
    CasinoServices(const CasinoServices&) = delete;
    CasinoServices& operator=(const CasinoServices&) = delete;

    bool Start();                     // returns once listening; servers run on their own threads
    void Stop();
    std::string BackendUrl() const;   // "http://127.0.0.1:PORT/" or https, always ends in "/"
    std::string GameServerUrl() const;// "ws://127.0.0.1:PORT/ws" or wss (empty until the game server runs)
    std::string CertFile() const;     // the certificate in use under tls (tests trust it as CA)
    std::string KeyFile() const;      // its private key (the game server serves wss with it)
    ServiceDb& Db();
    const ServicesOptions& Options() const;

private:
    bool ResolveCertificate();

    ServicesOptions options;
    std::unique_ptr<DataDirLock> lock;  // before the database: held while it is open
    std::unique_ptr<ServiceDb> db;
    std::unique_ptr<BackendServer> backend;
    std::unique_ptr<GameServer> game;
    std::string certFile;
    std::string keyFile;
};

}  // namespace services
