#pragma once
// A throw-away PostgreSQL cluster for tests: initdb in a temporary directory, the server on a
// free loopback port, stopped and removed at the end. PostgreSQL refuses to run as root, so a
// test run by root runs it as the unprivileged "postgres" user. The server dies with the
// thread that started it (a killed test leaves no server behind).
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace support {

class PgCluster {
public:
    // True when this build has PostgreSQL support (./dev installs the server with it).
    static bool Built();
    // One cluster per test process, started on first use (from the main thread) and stopped
    // at exit. Throws std::runtime_error when it cannot start.
    static PgCluster& Shared();

    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    int Port() const { return port; }
    // A new, empty database of its own and its URL (postgresql://...), so cases sharing the
    // cluster never see each other's rows.
    std::string NewDatabase();
    // The URL of an existing database.
    std::string Url(const std::string& database) const;

private:
    void Start();
    void Stop();

    std::filesystem::path dir;
    int port = 0;
    pid_t server = -1;
    int databases = 0;
};

}  // namespace support
