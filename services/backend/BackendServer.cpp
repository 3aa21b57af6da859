/*
 * Runs the listener, the event loops with their threads, and the background workers beside them.
 * The first loop owns the acceptor and hands each new connection to the next loop in turn, where a
 * BackendSession serves it through the shared pipeline. Start makes the loops, binds, starts the
 * workers and only then the threads; Stop halts and joins the threads before it destroys what they
 * use.
 */
#include "services/backend/BackendServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <thread>
#include <vector>

#include "services/CasinoServices.h"
#include "services/backend/AccountRoutes.h"
#include "services/backend/BackendContext.h"
#include "services/backend/BackendPipeline.h"
#include "services/backend/BackendSession.h"
#include "services/backend/CatalogueRoutes.h"
#include "services/backend/DevRoutes.h"
#include "services/backend/GamePageRoutes.h"
#include "services/backend/KeyCleaner.h"
#include "services/backend/WalCheckpointer.h"
#include "services/backend/SpinHistoryRoutes.h"
#include "services/backend/WalletRoutes.h"
#include "services/common/ServiceLog.h"

namespace services {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

std::string UrlHost(const std::string& host) {
    // A wildcard bind is reached on loopback.
    if (host.empty() || host == "0.0.0.0" || host == "::") {
        return "127.0.0.1";
    }
    return host;
}

// hardware_concurrency may return 0 when the count is unknown, so the automatic choice is at least
// 2; a wanted count of 1 is still honoured.
int ThreadCount(int wanted) {
    if (wanted > 0) return wanted;
    return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
}

}  // namespace

// Holds the whole server. Member order matters, because the pipeline refers to the context and the
// sessions to the pipeline. Options are kept by reference and must outlive it.
class BackendServer::Impl {
public:
    Impl(ServiceDb& db, const ServicesOptions& options, std::string certFile, std::string keyFile)
        : options(options),
          certFile(std::move(certFile)),
          keyFile(std::move(keyFile)),
          context(std::make_unique<BackendContext>(db, options)),
          pipeline(*context, options.backendLimits),
          checkpointer(db, options.backendLimits.walCheckpointSeconds),
          keyCleaner(context->keys) {
        // Done once here and not in Start, so a server started again does not add its routes
        // twice.
        AddRoutes();
    }
    // The threads must be joined before their vector goes: destroying a joinable std::thread ends
    // the process.
    ~Impl() { Stop(); }

    bool Start() {
        // Loops exist exactly while the server runs, so a second Start changes nothing, and Stop
        // uses the same test.
        if (!loops.empty()) return true;
        // One event loop per thread, each connection on one of them: no loop is shared, so no
        // thread waits on another's lock to pick up its next event.
        for (int i = 0; i < ThreadCount(options.backendLimits.threads); ++i) {
            loops.push_back(std::make_unique<net::io_context>(1));
            // Opens the loop's epoll descriptors now rather than at its first connection, which
            // may come when the process is out of descriptors.
            net::steady_timer opensTheReactor(*loops.back());
        }
        // The certificate comes first, so a bad one fails before the port is opened.
        if ((options.tls && !LoadCertificate()) || !Listen()) {
            // The acceptor belongs to the first loop and has to go before it. Empty loops also let
            // Start be tried again.
            acceptor.reset();
            loops.clear();
            return false;
        }
        // Needs the port Listen found, and is written before any thread runs, so handlers read it
        // without a lock.
        context->baseUrl = Url();
        context->settler.Start();
        checkpointer.Start();
        keyCleaner.Start();
        retry = std::make_unique<net::steady_timer>(*loops.front());
        DoAccept();
        for (auto& loop : loops) {
            // Without a guard, run() would return at once on a loop that has no connection yet,
            // and its thread would end.
            guards.emplace_back(loop->get_executor());
            // The lambda refers to the vector's element, so loops must not grow or shrink while
            // threads run.
            threads.emplace_back([&loop] { loop->run(); });
        }
        return true;
    }

    void Stop() {
        if (loops.empty()) return;
        // The acceptor and the retry timer are used on the first loop's thread, so closing is
        // posted there. If the loop stops before it gets to this, the reset after the join closes
        // the listener all the same.
        net::post(*loops.front(), [this] {
            beast::error_code ignored;
            acceptor->close(ignored);
            retry->cancel();
        });
        guards.clear();
        for (auto& loop : loops) loop->stop();
        // Waits for handlers already running. Stop must not be called from one of them, as that
        // thread would be joining itself.
        for (std::thread& thread : threads) thread.join();
        threads.clear();
        // The timer and the acceptor are tied to the first loop, so they are destroyed before the
        // loops are.
        retry.reset();
        acceptor.reset();
        loops.clear();  // destroys pending handlers, and with them every open connection
        // The workers stop last, when no connection is left that could still use the stores.
        keyCleaner.Stop();
        checkpointer.Stop();
        context->settler.Stop();
    }

    // 0 until Listen has first succeeded, and Url shows the same number.
    int Port() const { return port; }

    std::string Url() const {
        std::string scheme = options.tls ? "https://" : "http://";
        return scheme + UrlHost(options.host) + ":" + std::to_string(port) + "/";
    }

private:
    void AddRoutes() {
        AccountRoutes::Add(pipeline.Router(), *context);
        CatalogueRoutes::Add(pipeline.Router(), *context);
        GamePageRoutes::Add(pipeline.Router(), *context);
        WalletRoutes::Add(pipeline.Router(), *context);
        SpinHistoryRoutes::Add(pipeline.Router(), *context);
        if (options.devControls) {
            DevRoutes::Add(pipeline.Router(), *context);
        }
    }

    bool LoadCertificate() {
        try {
            tls = std::make_unique<ssl::context>(ssl::context::tls_server);
            // Leaves TLS 1.2 and later.
            tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                             ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
            tls->use_certificate_chain_file(certFile);
            tls->use_private_key_file(keyFile, ssl::context::pem);
            return true;
        } catch (const std::exception&) {
            SLog::Error("backend: cannot load the TLS certificate " + certFile);
            tls.reset();
            return false;
        }
    }

    // No SO_REUSEPORT: a second server on a port in use fails here instead of splitting the
    // traffic between two databases.
    bool Listen() {
        // Holds the first failure: each later step runs only while it is clear, so the log names
        // the real cause.
        beast::error_code ec;
        auto address = net::ip::make_address(options.host.empty() ? "0.0.0.0" : options.host, ec);
        if (ec) {
            SLog::Error("backend: cannot listen on " + options.host + ": not an address");
            return false;
        }
        tcp::endpoint endpoint(address, static_cast<unsigned short>(options.backendPort));
        acceptor = std::make_unique<tcp::acceptor>(*loops.front());
        acceptor->open(endpoint.protocol(), ec);
        // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
        if (!ec) acceptor->set_option(net::socket_base::reuse_address(true), ec);
        if (!ec) acceptor->bind(endpoint, ec);
        if (!ec) acceptor->listen(net::socket_base::max_listen_connections, ec);
        if (ec) {
            std::string where = options.host + ":" + std::to_string(options.backendPort);
            SLog::Error(ec == net::error::address_in_use
                            ? "backend: port " + std::to_string(options.backendPort) +
                                  " is already in use (is another casino-services running?)"
                            : "backend: cannot listen on " + where + ": " + ec.message());
            return false;
        }
        // Asked of the socket, because with a configured port of 0 the system picks one.
        port = acceptor->local_endpoint().port();
        return true;
    }

    // Keeps one accept pending at a time; its handler starts the next, so returning without that
    // call ends accepting.
    void DoAccept() {
        // With 4 loops, successive accepts go to 0, 1, 2, 3, then 0 again; a failed accept uses up
        // a turn too. The counter needs no lock: after Start, only the first loop's thread moves
        // it.
        net::io_context& loop = *loops[nextLoop++ % loops.size()];
        acceptor->async_accept(loop, [this](beast::error_code ec, tcp::socket socket) {
            // A success may already be queued when the acceptor closes, so the open state is
            // checked as well as the error.
            if (ec == net::error::operation_aborted || !acceptor->is_open()) return;
            if (ec) {
                // Out of descriptors or memory: wait a little instead of spinning on the error.
                retry->expires_after(std::chrono::milliseconds(50));
                retry->async_wait([this](beast::error_code waited) {
                    // A cancelled wait means Stop, so accepting is not resumed.
                    if (!waited) DoAccept();
                });
                return;
            }
            Serve(std::move(socket));
            DoAccept();
        });
    }

    void Serve(tcp::socket socket) {
        if (tls) {
            using TlsStream = beast::ssl_stream<beast::tcp_stream>;
            // No list of sessions is kept: this handle is gone after Run, and the session lives on
            // through its pending handlers.
            std::make_shared<BackendSession<TlsStream>>(TlsStream(beast::tcp_stream(std::move(socket)), *tls), pipeline)
                ->Run();
            return;
        }
        std::make_shared<BackendSession<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), pipeline)->Run();
    }

    const ServicesOptions& options;
    std::string certFile;
    std::string keyFile;
    std::unique_ptr<BackendContext> context;
    BackendPipeline pipeline;
    WalCheckpointer checkpointer;
    KeyCleaner keyCleaner;
    // Null for plain HTTP; Serve chooses the stream type by it.
    std::unique_ptr<ssl::context> tls;
    // Declared after the pipeline: connections left in the loops are destroyed before it.
    std::vector<std::unique_ptr<net::io_context>> loops;
    // These, the acceptor and the timer come after the loops they refer to, so they are destroyed
    // first.
    std::vector<net::executor_work_guard<net::io_context::executor_type>> guards;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<net::steady_timer> retry;
    std::vector<std::thread> threads;
    std::size_t nextLoop = 0;
    int port = 0;
};

BackendServer::BackendServer(ServiceDb& db, const ServicesOptions& options, std::string certFile, std::string keyFile)
    : impl(std::make_unique<Impl>(db, options, std::move(certFile), std::move(keyFile))) {}

// Defined here, where Impl is complete, as unique_ptr needs for deleting it; this also stops a
// running server.
BackendServer::~BackendServer() = default;

bool BackendServer::Start() { return impl->Start(); }

void BackendServer::Stop() { impl->Stop(); }

int BackendServer::Port() const { return impl->Port(); }

std::string BackendServer::Url() const { return impl->Url(); }

}  // namespace services
