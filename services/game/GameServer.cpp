#include "services/game/GameServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>

#include <random>
#include <thread>
#include <vector>

#include "services/common/ServiceLog.h"
#include "services/game/GameHttpSession.h"
#include "services/game/GameHub.h"

namespace services {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

constexpr int kThreads = 2;

std::uint64_t SeedOf(unsigned seed) { return seed != 0 ? seed : std::random_device{}(); }

}  // namespace

class GameServer::Impl {
public:
    Impl(ServiceDb& db, GameServerOptions options) : db(db), options(std::move(options)) {}
    ~Impl() { Stop(); }

    bool Start() {
        if (io) return true;
        try {
            hub = std::make_unique<GameHub>(db, SeedOf(options.seed));
            context = std::make_unique<GameServerContext>(
                GameServerContext{*hub, options.launchSecret, options.maxSignAgeSeconds, options.devControls});
            if (options.tls) LoadCertificate();
            io = std::make_unique<net::io_context>(kThreads);
            Listen();
        } catch (const std::exception& error) {
            SLog::Error(std::string("game server failed to start: ") + error.what());
            acceptor.reset();
            io.reset();
            return false;
        }
        DoAccept();
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([this] { io->run(); });
        }
        SLog::Info("game server listening on " + std::string(options.tls ? "wss" : "ws") + "://" + options.host + ":" +
                   std::to_string(port) + "/ws");
        return true;
    }

    void Stop() {
        if (!io) return;
        net::post(*io, [this] { acceptor->close(); });
        for (const auto& link : hub->Links()) link->Close();
        // Give the close frames a moment on the wire, then drop whatever is still open.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        io->stop();
        for (std::thread& thread : threads) thread.join();
        threads.clear();
        acceptor.reset();
        io.reset();  // destroys pending handlers, and with them the remaining sessions
    }

    int Port() const { return port; }

private:
    void LoadCertificate() {
        tls = std::make_unique<ssl::context>(ssl::context::tls_server);
        tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
        tls->use_certificate_chain_file(options.certFile);
        tls->use_private_key_file(options.keyFile, ssl::context::pem);
    }

    void Listen() {
        tcp::endpoint endpoint(net::ip::make_address(options.host), static_cast<unsigned short>(options.port));
        acceptor = std::make_unique<tcp::acceptor>(net::make_strand(*io));
        acceptor->open(endpoint.protocol());
        acceptor->set_option(net::socket_base::reuse_address(true));
        acceptor->bind(endpoint);
        acceptor->listen(net::socket_base::max_listen_connections);
        port = acceptor->local_endpoint().port();
    }

    void DoAccept() {
        acceptor->async_accept(net::make_strand(*io), [this](beast::error_code ec, tcp::socket socket) {
            if (ec) {
                if (ec != net::error::operation_aborted) DoAccept();
                return;
            }
            Serve(std::move(socket));
            DoAccept();
        });
    }

    void Serve(tcp::socket socket) {
        if (tls) {
            using TlsStream = beast::ssl_stream<beast::tcp_stream>;
            std::make_shared<GameHttpSession<TlsStream>>(TlsStream(beast::tcp_stream(std::move(socket)), *tls), *context)
                ->Run();
            return;
        }
        std::make_shared<GameHttpSession<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), *context)->Run();
    }

    ServiceDb& db;
    GameServerOptions options;
    std::unique_ptr<GameHub> hub;
    std::unique_ptr<GameServerContext> context;
    std::unique_ptr<ssl::context> tls;
    // Declared after the hub: sessions left in the io_context are destroyed before it.
    std::unique_ptr<net::io_context> io;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::vector<std::thread> threads;
    int port = 0;
};

GameServer::GameServer(ServiceDb& db, GameServerOptions options)
    : impl(std::make_unique<Impl>(db, std::move(options))) {}

GameServer::~GameServer() = default;

bool GameServer::Start() { return impl->Start(); }

void GameServer::Stop() { impl->Stop(); }

int GameServer::Port() const { return impl->Port(); }

}  // namespace services
