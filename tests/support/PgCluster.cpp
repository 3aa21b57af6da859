/*
 * Starts and stops a real PostgreSQL server as child processes. Start picks the newest
 * installation, makes the directory, runs initdb to the end, then launches the server and polls it
 * until a connection opens; Stop undoes this from whatever point was reached. The members dir,
 * port and server are filled in that order and tell Stop what there is to clean up. NewDatabase
 * and Url build on the port, so they are of use once Start has returned.
 */
#include "PgCluster.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "services/common/PgConnection.h"
#include "services/common/SqlStatement.h"

namespace support {
namespace {

// The newest installed server's programs, or empty.
std::filesystem::path ServerBin() {
    std::filesystem::path best;
    // With an error code the iterator does not throw on a missing directory; the loop then runs
    // zero times and the result is empty.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        std::filesystem::path bin = entry.path() / "bin";
        // A version directory counts when it holds the server program itself, so one with client
        // tools alone is passed over.
        if (std::filesystem::exists(bin / "postgres") && (best.empty() || bin > best)) best = bin;
    }
    return best;
}

// Binds to port 0, which makes the kernel pick a free port, reads the number back and lets the
// port go for the server to take. Any failure leaves port at 0 and ends in the throw.
int FreeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    if (port == 0) throw std::runtime_error("no free loopback port");
    return port;
}

struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
    bool drop = false;  // running as root: the server runs as "postgres"
};

// For an ordinary user the ids stay 0 and mean nothing; drop is what Spawn and Start look at
// before using them.
Account ServerAccount() {
    Account account;
    if (::geteuid() != 0) return account;
    passwd* entry = ::getpwnam("postgres");
    if (!entry) throw std::runtime_error("running as root and there is no \"postgres\" user to run PostgreSQL");
    account = {entry->pw_uid, entry->pw_gid, true};
    return account;
}

// Starts `argv` as the server's account, its output into `log`; the child gets SIGQUIT (an
// immediate shutdown) should this thread end first.
pid_t Spawn(const Account& account, const std::vector<std::string>& argv, const std::filesystem::path& log) {
    // The pointers refer into argv, which outlives the exec. The list is built before the fork, so
    // the child has no memory to allocate for it.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid > 0) return pid;
    // Opened before the change of user, so the log is written through a descriptor that stays
    // valid afterwards. O_APPEND lets initdb and the server share one log without overwriting.
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    // The group goes first, because after setuid the process may no longer change it. The death
    // signal is set after both, since Linux clears it when a process changes its user.
    if (account.drop && (::setgid(account.gid) != 0 || ::setuid(account.uid) != 0)) ::_exit(126);
    ::prctl(PR_SET_PDEATHSIG, SIGQUIT);
    ::execv(args[0], args.data());
    ::_exit(127);
}

// Waits for the child and retries when a signal interrupts the wait. Gives the exit code, such as
// 127 when the program could not be executed, or -1 when a signal ended the child.
int Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool PgCluster::Built() {
#ifdef CASINO_WITH_POSTGRES
    return true;
#else
    return false;
#endif
}

// If the constructor throws, the pointer stays empty, so the next call tries again from the start.
// The lock keeps two threads from starting two clusters.
PgCluster& PgCluster::Shared() {
    static std::unique_ptr<PgCluster> cluster;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (!cluster) cluster = std::make_unique<PgCluster>();
    return *cluster;
}

// C++ runs no destructor for an object whose constructor threw, hence the explicit Stop.
PgCluster::PgCluster() {
    try {
        Start();
    } catch (...) {
        Stop();  // a cluster that did not start leaves nothing behind either
        throw;
    }
}

void PgCluster::Start() {
    std::filesystem::path bin = ServerBin();
    if (bin.empty()) throw std::runtime_error("PostgreSQL is not installed (./dev installs postgresql-15)");
    Account account = ServerAccount();
    std::random_device random;
    dir = std::filesystem::temp_directory_path() / ("casino-pg-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    // initdb and the server run as "postgres" and create their files in here, the Unix socket
    // included, so that user must own the directory.
    if (account.drop && ::chown(dir.c_str(), account.uid, account.gid) != 0) throw std::runtime_error("cannot hand " + dir.string() + " to postgres");
    std::filesystem::path data = dir / "data";
    std::filesystem::path log = dir / "server.log";
    int initdb = Wait(Spawn(account, {(bin / "initdb").string(), "-D", data.string(), "-U", "postgres", "-A", "trust",
                                      "-E", "UTF8", "--no-sync", "--no-instructions"}, log));
    if (initdb != 0) throw std::runtime_error("initdb failed (see " + log.string() + ")");
    port = FreeLoopbackPort();
    // Tests need no durability of their own; money's durability is the services' session
    // setting, which the crash test and the load benchmark run on a durable cluster.
    server = Spawn(account, {(bin / "postgres").string(), "-D", data.string(), "-p", std::to_string(port), "-k", dir.string(),
                             "-c", "listen_addresses=127.0.0.1", "-c", "fsync=off", "-c", "max_connections=400",
                             "-c", "shared_buffers=32MB"}, log);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        try {
            // Throws until the server accepts sessions; the connection is dropped at once, as
            // opening it was the whole check.
            services::PgConnection::Open(Url("postgres"), false);
            return;
        } catch (const std::exception&) {
        }
        int status = 0;
        // WNOHANG makes this a mere look. Once it returns the pid, the child is reaped and the
        // number may be reused, so server is reset to keep Stop from signalling it.
        if (::waitpid(server, &status, WNOHANG) == server) {
            server = -1;
            throw std::runtime_error("the PostgreSQL server did not start (see " + log.string() + ")");
        }
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the PostgreSQL server did not answer");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

PgCluster::~PgCluster() { Stop(); }

void PgCluster::Stop() {
    // The test matters: kill with pid -1 would signal every process this user may signal.
    if (server > 0) {
        ::kill(server, SIGINT);  // fast shutdown: ends the sessions, then the server
        Wait(server);
        server = -1;
    }
    // The error code overload is used because Stop runs in the destructor and in the constructor's
    // catch block, where another exception would do harm. The files go after the server has ended,
    // as it writes to them until then.
    std::error_code error;
    if (!dir.empty()) std::filesystem::remove_all(dir, error);
}

std::string PgCluster::NewDatabase() {
    // The names run casino_1, casino_2 and so on. A database name cannot be a bound parameter, so
    // it is joined into the statement, and it consists of the fixed prefix and the counter alone.
    std::string name = "casino_" + std::to_string(++databases);
    auto admin = services::PgConnection::Open(Url("postgres"), false);
    services::SqlStatement(*admin, "CREATE DATABASE " + name).Run();
    return Url(name);
}

std::string PgCluster::Url(const std::string& database) const {
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/" + database;
}

}  // namespace support
