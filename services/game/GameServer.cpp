#include "services/game/GameServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <random>
#include <thread>
#include <vector>

#include "services/common/ServiceLog.h"
#include "services/game/GameHub.h"
#include "services/game/GameServerContext.h"
#include "services/game/GameSessions.h"

namespace services {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

// Network threads, each with an event loop of its own: a connection lives on one of them, so
// nothing of it needs a strand, and the writer hands back a batch's spins with one post per
// thread. Two: with four, each loop woke for a quarter of the events, and the wake-ups cost
// more CPU per spin than the work they did (measured at 50 and 200 clients). The per-spin
// baseline has the same two.
constexpr int kThreads = 2;
constexpr int kPerSpinThreads = 2;
// Left alone, the kernel grows a connection's send buffer to megabytes: a peer that reads
// nothing would look as if it took every answer, and the stall limit would never see it (nor
// bound what the peer costs). Game messages are small; this holds hundreds of them.
constexpr int kSendBufferBytes = 64 * 1024;
// Out of file descriptors, accepting again at once only spins: wait for some to be given back.
constexpr std::chrono::milliseconds kAcceptBackoff{100};

bool OutOfDescriptors(const boost::system::error_code& ec) {
    return ec == net::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system ||
           ec == net::error::no_buffer_space || ec == net::error::no_memory;
}

// Booked spins on their way to a loop. Dropped unrun (the loop stopped first), they still let
// go of their connections.
struct HandedBack {
    std::vector<LedgerSpin*> spins;
    HandedBack(std::vector<LedgerSpin*> spins) : spins(std::move(spins)) {}
    HandedBack(HandedBack&&) = default;
    ~HandedBack() {
        for (LedgerSpin* spin : spins) std::shared_ptr<void> owner = std::move(spin->keep);
    }
};

std::uint64_t SeedOf(unsigned seed) { return seed != 0 ? seed : std::random_device{}(); }

}  // namespace

class GameServer::Impl {
public:
    Impl(ServiceDb& db, GameServerOptions options) : db(db), options(std::move(options)) {}
    ~Impl() { Stop(); }

    bool Start() {
        if (!loops.empty()) return true;
        try {
            hub = std::make_unique<GameHub>(db, SeedOf(options.seed), options.commit,
                                            options.game ? *options.game : rules::TorvanGame());
            context = std::make_unique<GameServerContext>(
                GameServerContext{*hub, options.launchSecret, options.maxSignAgeSeconds, options.devControls});
            context->stallLimit = options.stallLimit;
            context->stallGrace = options.stallGrace;
            if (options.tls) LoadCertificate();
            threadCount = options.commit == LedgerCommit::PerSpin ? kPerSpinThreads : kThreads;
            for (int i = 0; i < threadCount; ++i) {
                loops.push_back(std::make_unique<net::io_context>(1));
                // A loop opens its epoll descriptors on first use; open them now, while the
                // process has descriptors, not in the middle of an accept when it may have none.
                net::steady_timer opensTheReactor(*loops.back());
            }
            // Booked spins go back to the thread of their connection, where the answers are
            // built and written.
            hub->RunAnswersOn([this](int lane, std::vector<LedgerSpin*> spins) {
                net::post(*loops[static_cast<std::size_t>(lane)],
                          [back = HandedBack{std::move(spins)}]() mutable { LedgerWriter::Finish(back.spins); });
            });
            Listen();
        } catch (const boost::system::system_error& error) {
            SLog::Error(error.code() == net::error::address_in_use
                            ? "game server failed to start: port " + std::to_string(options.port) + " on " +
                                  options.host + " is already in use (is another casino-services running?)"
                            : std::string("game server failed to start: ") + error.what());
            Unwind();
            return false;
        } catch (const std::exception& error) {
            SLog::Error(std::string("game server failed to start: ") + error.what());
            Unwind();
            return false;
        }
        DoAccept();
        for (int i = 0; i < threadCount; ++i) {
            threads.emplace_back([this, i] {
                LedgerWriter::CallerLane() = i;
                auto& loop = *loops[static_cast<std::size_t>(i)];
                auto work = net::make_work_guard(loop);  // a loop without connections waits
                loop.run();
            });
        }
        SLog::Info("game server listening on " + std::string(options.tls ? "wss" : "ws") + "://" + options.host + ":" +
                   std::to_string(port) + "/ws");
        return true;
    }

    void Stop() {
        if (loops.empty()) return;
        net::post(acceptor->get_executor(), [this] {
            acceptor->close();
            backoff.reset();
        });
        for (const auto& link : hub->Links()) link->Close();
        // Give the close frames a moment on the wire, then drop whatever is still open.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (auto& loop : loops) loop->stop();
        for (std::thread& thread : threads) thread.join();
        threads.clear();
        // Spins already queued are still committed; their answers go nowhere now.
        hub->StopWriter();
        hub->RunAnswersOn(nullptr);  // the runner posts to the loops, which go next
        acceptor.reset();
        backoff.reset();
        loops.clear();  // destroys pending handlers, and with them the remaining sessions
    }

    int Port() const { return port; }
    long long OutgoingBytes() const { return hub ? hub->OutgoingBytes().load() : 0; }
    int OpenConnections() const { return hub ? static_cast<int>(hub->Links().size()) : 0; }

private:
    void LoadCertificate() {
        tls = std::make_unique<ssl::context>(ssl::context::tls_server);
        tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
        tls->use_certificate_chain_file(options.certFile);
        tls->use_private_key_file(options.keyFile, ssl::context::pem);
    }

    void Unwind() {
        if (hub) {
            hub->StopWriter();  // nothing may be handed to the loop once it is gone
            hub->RunAnswersOn(nullptr);
        }
        acceptor.reset();
        loops.clear();
        context.reset();
        hub.reset();
    }

    void Listen() {
        tcp::endpoint endpoint(net::ip::make_address(options.host), static_cast<unsigned short>(options.port));
        acceptor = std::make_unique<tcp::acceptor>(*loops.front());
        acceptor->open(endpoint.protocol());
        // Lets a restart bind over connections still in TIME_WAIT; it never lets two servers
        // listen on one port (that would take SO_REUSEPORT, which is not set).
        acceptor->set_option(net::socket_base::reuse_address(true));
        acceptor->bind(endpoint);
        acceptor->listen(net::socket_base::max_listen_connections);
        port = acceptor->local_endpoint().port();
    }

    void DoAccept() {
        // Connections are dealt to the loops in turn.
        auto& loop = *loops[static_cast<std::size_t>(nextLoop++ % loops.size())];
        acceptor->async_accept(loop, [this](boost::system::error_code ec, tcp::socket socket) {
            if (ec == net::error::operation_aborted || !acceptor->is_open()) return;
            if (OutOfDescriptors(ec)) {
                BackOff(ec);
                return;
            }
            if (!ec) Serve(std::move(socket));
            DoAccept();
        });
    }

    void BackOff(const boost::system::error_code& ec) {
        if (!backingOff) SLog::Warn("game: cannot accept (" + ec.message() + "): retrying every 100 ms");
        backingOff = true;
        backoff = std::make_unique<net::steady_timer>(acceptor->get_executor(), kAcceptBackoff);
        backoff->async_wait([this](boost::system::error_code waited) {
            if (waited || !acceptor->is_open()) return;
            DoAccept();
        });
    }

    void Serve(tcp::socket socket) {
        if (backingOff) SLog::Info("game: accepting again");
        backingOff = false;
        // Small answers must not wait for the peer's delayed acknowledgement.
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        socket.set_option(net::socket_base::send_buffer_size(kSendBufferBytes), ignored);
        if (tls) {
            ServeTlsGameConnection(std::move(socket), *tls, *context);
            return;
        }
        ServePlainGameConnection(std::move(socket), *context);
    }

    ServiceDb& db;
    GameServerOptions options;
    std::unique_ptr<GameHub> hub;
    std::unique_ptr<GameServerContext> context;
    std::unique_ptr<ssl::context> tls;
    // Declared after the hub: sessions left in the loops are destroyed before it.
    std::vector<std::unique_ptr<net::io_context>> loops;
    std::size_t nextLoop = 0;  // on the acceptor's loop
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<net::steady_timer> backoff;  // on the acceptor's loop
    bool backingOff = false;
    std::vector<std::thread> threads;
    int port = 0;
    int threadCount = kThreads;
};

GameServer::GameServer(ServiceDb& db, GameServerOptions options)
    : impl(std::make_unique<Impl>(db, std::move(options))) {}

GameServer::~GameServer() = default;

bool GameServer::Start() { return impl->Start(); }

void GameServer::Stop() { impl->Stop(); }

int GameServer::Port() const { return impl->Port(); }

long long GameServer::OutgoingBytes() const { return impl->OutgoingBytes(); }

int GameServer::OpenConnections() const { return impl->OpenConnections(); }

}  // namespace services
