/*
 * Runs a WebSocket echo server, plain or over TLS, with coroutines on one io thread, and adds
 * helpers for certificates and for collecting client events. Accept counts each connection and
 * hands it to Hold, ServeTls or ServePlain; the last two share Serve, which upgrades the stream
 * and lets Echo answer messages or obey the commands in them. Counters and the last target reach
 * the test's thread under a mutex, and a condition variable announces ended connections.
 */
#include "support/WsTestServer.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <utility>  // before asio: its awaitable header uses std::exchange without it

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

namespace wstest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

namespace {

std::string PemOf(const std::function<int(BIO*)>& write) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    // The pointer leads into the BIO's own memory, so the text is copied before BIO_free.
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string out(data, size);
    BIO_free(bio);
    return out;
}

void AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

}  // namespace

TestCert MakeSelfSignedCert(const std::string& commonName, const std::string& altNames) {
    static long serial = 1;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // Stands for X.509 v3, without which the extensions below would not be allowed.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, NID_subject_alt_name, altNames);
    // The signature covers all fields set above, so the certificate must not change after it.
    X509_sign(cert, key, EVP_sha256());

    TestCert out;
    out.certPem = PemOf([&](BIO* b) { return PEM_write_bio_X509(b, cert); });
    out.keyPem = PemOf([&](BIO* b) { return PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr); });
    // The name is built from process id and common name, so a second certificate with the same
    // common name in one process overwrites the first file. Only the certificate goes there; the
    // key stays in keyPem.
    out.certFile = (std::filesystem::temp_directory_path() /
                    ("ws-test-" + std::to_string(::getpid()) + "-" + commonName + ".pem")).string();
    std::ofstream(out.certFile) << out.certPem;
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

struct WsTestServer::Impl {
    // Port 0 lets the system pick a free port. The acceptor binds and listens here, so Port()
    // works before the io thread runs.
    explicit Impl(Config c) : config(std::move(c)), acceptor(io, {asio::ip::make_address("127.0.0.1"), 0}) {
        if (config.cert) {
            tls.use_certificate(asio::buffer(config.cert->certPem), asio::ssl::context::pem);
            tls.use_private_key(asio::buffer(config.cert->keyPem), asio::ssl::context::pem);
        }
        asio::co_spawn(io, Accept(), asio::detached);
        thread = std::thread([this] { io.run(); });
    }
    ~Impl() {
        // Ends io.run() although Accept always has an operation pending; without it the join would
        // never return.
        io.stop();
        thread.join();
    }

    asio::awaitable<void> Accept() {
        for (;;) {
            tcp::socket socket = co_await acceptor.async_accept(asio::use_awaitable);
            {
                std::lock_guard lock(mutex);
                // Counted before any handshake, so connections that fail later are included.
                ++accepted;
            }
            if (config.mode == Mode::Silent) {
                asio::co_spawn(io, Hold(std::move(socket)), asio::detached);
                continue;
            }
            if (config.cert) {
                asio::co_spawn(io, ServeTls(std::move(socket)), asio::detached);
            } else {
                asio::co_spawn(io, ServePlain(std::move(socket)), asio::detached);
            }
        }
    }

    // Never answers; the connection counts as ended when the client lets go of it.
    asio::awaitable<void> Hold(tcp::socket socket) {
        // Reading is how the hang-up is noticed; whatever the client sends is thrown away.
        char byte;
        boost::system::error_code ec;
        while (!ec) co_await socket.async_read_some(asio::buffer(&byte, 1), asio::redirect_error(asio::use_awaitable, ec));
        MarkEnded();
    }

    void MarkEnded() {
        std::lock_guard lock(mutex);
        ++ended;
        changed.notify_all();
    }

    asio::awaitable<void> ServeTls(tcp::socket socket) {
        // A failed handshake throws out of this coroutine and detached drops the exception, so the
        // connection counts as accepted but not as ended.
        websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws(std::move(socket), tls);
        // A client that refuses the certificate ends the handshake; nothing more to serve.
        co_await ws.next_layer().async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
        co_await Serve(ws);
    }

    asio::awaitable<void> ServePlain(tcp::socket socket) {
        websocket::stream<beast::tcp_stream> ws(std::move(socket));
        co_await Serve(ws);
    }

    template <class Ws>
    asio::awaitable<void> Serve(Ws& ws) {
        beast::flat_buffer buffer;
        beast::http::request<beast::http::string_body> request;
        co_await beast::http::async_read(ws.next_layer(), buffer, request, asio::use_awaitable);
        {
            std::lock_guard lock(mutex);
            // Stored before the upgrade is answered, so a test whose client reports an open
            // connection already finds it.
            lastTarget = std::string(request.target());
        }
        co_await ws.async_accept(request, asio::use_awaitable);
        if (!config.greeting.empty()) co_await ws.async_write(asio::buffer(config.greeting), asio::use_awaitable);
        if (config.mode == Mode::Deaf) {
            // Beast handles pings and close frames only while a read is running, so without one
            // the client gets no answer to either.
            asio::steady_timer forever(io, std::chrono::hours(1));
            co_await forever.async_wait(asio::use_awaitable);
        }
        // When the client goes away, the read in Echo throws. Catching it here lets MarkEnded run
        // for that case as well as for the commands that return.
        try {
            co_await Echo(ws);
        } catch (...) {
        }
        MarkEnded();
    }

    template <class Ws>
    asio::awaitable<void> Echo(Ws& ws) {
        for (;;) {
            beast::flat_buffer buffer;
            co_await ws.async_read(buffer, asio::use_awaitable);
            std::string text = beast::buffers_to_string(buffer.data());
            if (text == "drop") {
                // Closes the TCP socket without a close frame, which the client sees as a lost
                // connection.
                beast::get_lowest_layer(ws).close();
                co_return;
            }
            if (text.rfind("close ", 0) == 0) {
                // In "close 4000 bye" the second space is at 10, which gives code 4000 and reason
                // "bye". In "close 4000" it is npos, and the huge length makes substr take the
                // rest.
                auto space = text.find(' ', 6);
                websocket::close_reason reason;
                reason.code = static_cast<std::uint16_t>(std::stoi(text.substr(6, space - 6)));
                if (space != std::string::npos) reason.reason = text.substr(space + 1);
                co_await ws.async_close(reason, asio::use_awaitable);
                co_return;
            }
            if (text.rfind("burst ", 0) == 0) {
                // "burst 3" sends m0, m1 and m2 and then a normal close, without reading in
                // between.
                int n = std::stoi(text.substr(6));
                for (int i = 0; i < n; ++i) {
                    std::string message = "m" + std::to_string(i);
                    co_await ws.async_write(asio::buffer(message), asio::use_awaitable);
                }
                co_await ws.async_close(websocket::close_reason(websocket::close_code::normal, "done"), asio::use_awaitable);
                co_return;
            }
            // Answers in the kind received: text for text, binary for binary.
            ws.text(ws.got_text());
            co_await ws.async_write(buffer.data(), asio::use_awaitable);
        }
    }

    Config config;
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor acceptor;
    std::mutex mutex;
    std::condition_variable changed;
    std::string lastTarget;
    int accepted = 0;
    int ended = 0;
    std::thread thread;
};

WsTestServer::WsTestServer(Config config) : impl(std::make_unique<Impl>(std::move(config))) {}
WsTestServer::~WsTestServer() = default;

unsigned short WsTestServer::Port() const { return impl->acceptor.local_endpoint().port(); }

std::string WsTestServer::Url(const std::string& target) const {
    return std::string(impl->config.cert ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(Port()) + target;
}

std::string WsTestServer::LastTarget() {
    std::lock_guard lock(impl->mutex);
    return impl->lastTarget;
}

int WsTestServer::Accepted() {
    std::lock_guard lock(impl->mutex);
    return impl->accepted;
}

bool WsTestServer::WaitForEnded(int n, std::chrono::seconds timeout) {
    std::unique_lock lock(impl->mutex);
    // Returns true at once if enough connections have ended already, and false on timeout. The
    // wait releases the mutex, so MarkEnded can take it.
    return impl->changed.wait_for(lock, timeout, [&] { return impl->ended >= n; });
}

std::vector<net::WsEvent> PumpUntil(net::WebSocketClient& client,
                                    const std::function<bool(const std::vector<net::WsEvent>&)>& done,
                                    std::chrono::milliseconds timeout) {
    std::vector<net::WsEvent> all;
    std::vector<net::WsEvent> batch;
    auto end = std::chrono::steady_clock::now() + timeout;
    // The condition sees every event since the call, not just the last batch. On timeout the
    // events so far are returned, so the caller has to check them.
    while (!done(all) && std::chrono::steady_clock::now() < end) {
        client.TakeEvents(batch);
        all.insert(all.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return all;
}

unsigned short ClosedLoopbackPort() {
    asio::io_context io;
    // Closed again on return, so nothing listens on the port any more. Nothing reserves it either,
    // so it should be used soon.
    tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

bool Ended(const std::vector<net::WsEvent>& events) {
    return Has(net::WsEvent::Kind::Error)(events) || Has(net::WsEvent::Kind::Closed)(events);
}

std::string KindsOf(const std::vector<net::WsEvent>& events) {
    // Indexed by the numeric value of the kind, so the order must match the enumerators of
    // net::WsEvent::Kind. A typical result is "Opened Message Closed".
    static const char* names[] = {"Opened", "Message", "Error", "Closed"};
    std::string out;
    for (const auto& e : events) out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(e.kind)];
    return out;
}

}  // namespace wstest
