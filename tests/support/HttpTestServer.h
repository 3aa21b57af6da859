/*
 * Runs a blocking HTTP/1.1 server with one accept thread and one thread per connection, so a test
 * can drive a real client against scripted answers. A connection thread does the optional TLS
 * handshake, cuts requests out of the byte stream, records them and passes each to the handler
 * with a TestConnection to answer through. The stop flag and the list of open descriptors are
 * shared with the destructor, which uses them to wake blocked calls before it joins the threads.
 * PollUntil drives the client from the test's own thread meanwhile.
 */
#pragma once
// A small scripted HTTP(S) server on 127.0.0.1 for network tests. Each request goes to the
// test's handler, which writes whatever bytes it likes (canned, delayed, cut or none at all),
// so malformed answers are as easy as good ones. Optional TLS with a certificate made here.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/http/HttpClient.h"

namespace testnet {

// A self-signed certificate (its own CA) for the given subject names, e.g. "IP:127.0.0.1".
class TestCertificate {
public:
    explicit TestCertificate(const std::string& subjectAltNames) {
        key.reset(EVP_EC_gen("P-256"));
        cert.reset(X509_new());
        // The field counts from zero: 2 means X.509 v3, the version that has extensions.
        X509_set_version(cert.get(), 2);
        // The 1 added keeps the serial number positive when std::rand returns 0.
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(std::rand()) + 1);
        // Valid from an hour ago, so a small clock difference does not make it "not yet valid".
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600 * 24);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("test"), -1, -1, 0);
        // The call copies the name, so the CN must be in it already. Issuer equal to subject makes
        // the certificate self-issued.
        X509_set_issuer_name(cert.get(), name);
        AddExtension(NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(NID_subject_alt_name, subjectAltNames);
        // The signature covers everything set above, so it comes after the last change. The file
        // is written only after it, so a throw here leaves no file behind.
        if (!X509_sign(cert.get(), key.get(), EVP_sha256())) throw std::runtime_error("certificate not signed");
        WritePem();
    }
    // The file goes with the object, so a client must load it while the certificate is alive.
    ~TestCertificate() { std::filesystem::remove(pemPath); }

    X509* Cert() const { return cert.get(); }
    EVP_PKEY* Key() const { return key.get(); }
    const std::string& PemFile() const { return pemPath; }

private:
    void AddExtension(int nid, const std::string& value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        // X509_add_ext stores a copy, which is why the extension is freed here.
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    void WritePem() {
        // Together with the process id, the counter gives each certificate its own file, also
        // across test programs running in parallel.
        static std::atomic<int> counter{0};
        pemPath = (std::filesystem::temp_directory_path() /
                   ("casino-test-ca-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pem"))
                      .string();
        FILE* file = std::fopen(pemPath.c_str(), "wb");
        PEM_write_X509(file, cert.get());
        std::fclose(file);
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> cert{nullptr, X509_free};
    std::string pemPath;
};

struct TestRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;  // values trimmed
    std::string body;

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // A missing header and an empty one both give ""; Has tells them apart.
    std::string Header(std::string_view name) const {
        const auto* found = Find(name);
        return found ? *found : std::string();
    }

private:
    // Names match without regard to case, and the first of several equal headers wins. Sizes are
    // compared first because a string_view need not end in a NUL.
    const std::string* Find(std::string_view name) const {
        for (const auto& [key, value] : headers) {
            if (key.size() == name.size() && strncasecmp(key.data(), name.data(), key.size()) == 0) return &value;
        }
        return nullptr;
    }
};

// One accepted connection, as the handler sees it.
class TestConnection {
public:
    TestConnection(int fd, SSL* ssl, const std::atomic<bool>& stopping) : fd(fd), ssl(ssl), stopping(stopping) {}

    // Loops because one call may take only part of the data: of 10 bytes the kernel may take 6,
    // and the next pass sends the other 4. After false, some of the data may already be out.
    bool Send(std::string_view data) {
        while (!data.empty()) {
            long sent = ssl ? SSL_write(ssl, data.data(), static_cast<int>(data.size()))
                            : ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            data.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    long Receive(char* buffer, std::size_t size) {
        return ssl ? SSL_read(ssl, buffer, static_cast<int>(size)) : ::recv(fd, buffer, size, 0);
    }
    // Sleeps, but wakes early when the server stops.
    void Pause(std::chrono::milliseconds time) {
        auto until = std::chrono::steady_clock::now() + time;
        while (!stopping && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Answers nothing until the client hangs up (true) or the server stops (false).
    bool HoldUntilClosed() {
        while (!stopping) {
            pollfd p{fd, POLLIN, 0};
            // The 10 ms limit bounds how long a stop goes unnoticed; a timeout just leads back to
            // the loop test.
            if (::poll(&p, 1, 10) <= 0) continue;
            char scratch[256];
            if (Receive(scratch, sizeof scratch) <= 0) return true;
        }
        return false;
    }

private:
    // Both handles are borrowed: Serve sets them up and Close releases them, so a handler must not
    // keep the connection after it returns.
    int fd;
    SSL* ssl;
    const std::atomic<bool>& stopping;
};

// Writes the answer; true keeps the connection open for the next request.
using TestHandler = std::function<bool(TestConnection&, const TestRequest&)>;

class HttpTestServer {
public:
    // The handler is called on the connection threads, possibly on several at once, so state it
    // shares needs its own locking. The accept thread starts last, when the port is known and
    // listening.
    explicit HttpTestServer(TestHandler handler, const TestCertificate* tls = nullptr) : handler(std::move(handler)) {
        std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the test run
        if (tls) SetUpTls(*tls);
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // The port stays 0, so the kernel picks a free one; getsockname below reads back which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd, 64) != 0) {
            throw std::runtime_error("test server cannot listen");
        }
        socklen_t len = sizeof addr;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        acceptThread = std::thread([this] { AcceptLoop(); });
    }
    // The order matters: the flag is set first, then shutdown wakes the blocked accept, and the
    // listening socket is closed only once its thread is gone. After that join no new connection
    // thread can appear.
    ~HttpTestServer() {
        stopping = true;
        ::shutdown(listenFd, SHUT_RDWR);
        acceptThread.join();
        ::close(listenFd);
        {
            // Released before the joins below, because each connection thread needs this mutex in
            // Close. The sockets are only shut down here, which wakes blocked reads; their threads
            // still close them.
            std::lock_guard lock(mutex);
            for (int fd : openFds) ::shutdown(fd, SHUT_RDWR);
        }
        for (auto& thread : connectionThreads) thread.join();
        if (sslContext) SSL_CTX_free(sslContext);
    }

    int Port() const { return port; }
    std::string Url(std::string_view path = "/") const {
        return std::string(sslContext ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + std::string(path);
    }
    // Returns a copy made under the lock, so a test can read it while the server keeps recording.
    std::vector<TestRequest> Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }
    int Connections() const { return accepted; }

    // A complete answer with a Content-Length.
    static std::string Reply(int status, std::string_view body, std::string_view contentType = "application/json") {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
        if (!contentType.empty()) head += "Content-Type: " + std::string(contentType) + "\r\n";
        // A body of "{}" gives "Content-Length: 2", then the blank line that ends the head.
        head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        return head + std::string(body);
    }
    // A port on which nothing listens: connecting is refused.
    static int ClosedPort() {
        // Binds to a port the kernel picks and closes the socket without ever listening. Nothing
        // reserves the port afterwards, so it should be used soon.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    static std::string Reason(int status) {
        switch (status) {
            case 200: return "OK";
            case 401: return "Unauthorized";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default: return "Status";
        }
    }

    // Must run before the accept thread starts, since Serve reads sslContext without a lock. The
    // context takes its own references to the certificate and the key.
    void SetUpTls(const TestCertificate& tls) {
        sslContext = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(sslContext, tls.Cert());
        SSL_CTX_use_PrivateKey(sslContext, tls.Key());
    }

    void AcceptLoop() {
        while (!stopping) {
            int fd = ::accept(listenFd, nullptr, nullptr);
            // Also the normal way out: the destructor's shutdown makes accept fail.
            if (fd < 0) return;
            std::lock_guard lock(mutex);
            // The stop may come between the loop test and this point; such a late connection is
            // closed without getting a thread.
            if (stopping) {
                ::close(fd);
                return;
            }
            ++accepted;
            // Recorded before its thread starts, so Close finds the descriptor in the list.
            openFds.push_back(fd);
            connectionThreads.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        SSL* ssl = nullptr;
        if (sslContext) {
            ssl = SSL_new(sslContext);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) != 1) {
                // Empties this thread's OpenSSL error queue after a failed handshake, for example
                // when the client rejects the certificate.
                ERR_clear_error();
                Close(fd, ssl);
                return;
            }
        }
        TestConnection connection(fd, ssl, stopping);
        // Lives across requests: bytes read beyond one request are the start of the next.
        std::string pending;
        TestRequest request;
        while (!stopping && ReadRequest(connection, pending, request)) {
            {
                std::lock_guard lock(mutex);
                // Recorded before the handler answers, so a test that has seen the answer also
                // finds the request.
                requests.push_back(request);
            }
            if (!handler(connection, request)) break;
        }
        Close(fd, ssl);
    }

    void Close(int fd, SSL* ssl) {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        std::lock_guard lock(mutex);
        // Erased and closed under one lock; otherwise the destructor could shut down a descriptor
        // number that has already been reused.
        std::erase(openFds, fd);
        ::close(fd);
    }

    static bool Fill(TestConnection& connection, std::string& pending) {
        char buffer[16384];
        long got = connection.Receive(buffer, sizeof buffer);
        if (got <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    // Reads until the blank line, then until the body is complete. With "POST /a HTTP/1.1" and
    // "Content-Length: 2" the head ends at 35, the body starts at 39, and 41 bytes are needed.
    // False means the connection ended or failed first.
    static bool ReadRequest(TestConnection& connection, std::string& pending, TestRequest& request) {
        std::size_t headEnd;
        while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
            if (!Fill(connection, pending)) return false;
        }
        request = ParseHead(pending.substr(0, headEnd));
        // Without a Content-Length the request is taken to have no body.
        std::size_t length = request.Has("Content-Length") ? std::stoul(request.Header("Content-Length")) : 0;
        std::size_t bodyStart = headEnd + 4;
        while (pending.size() < bodyStart + length) {
            if (!Fill(connection, pending)) return false;
        }
        request.body = pending.substr(bodyStart, length);
        pending.erase(0, bodyStart + length);
        return true;
    }

    static TestRequest ParseHead(const std::string& head) {
        TestRequest request;
        std::size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        std::size_t space1 = first.find(' ');
        std::size_t space2 = first.find(' ', space1 + 1);
        request.method = first.substr(0, space1);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from
        // 4 on.
        request.target = first.substr(space1 + 1, space2 - space1 - 1);
        while (lineEnd != std::string::npos) {
            std::size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            // The last header line has no line break after it, since the head was cut before the
            // blank line.
            std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        }
        return request;
    }

    static std::string Trim(std::string text) {
        auto notSpace = [](char c) { return c != ' ' && c != '\t'; };
        text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
        // base() of the reverse iterator points just past the last character to keep. Text that is
        // all blanks is already empty by now.
        text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
        return text;
    }

    TestHandler handler;
    SSL_CTX* sslContext = nullptr;
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> accepted{0};
    // Guards requests and openFds, and connectionThreads as long as the accept thread runs.
    mutable std::mutex mutex;
    std::vector<TestRequest> requests;
    std::vector<int> openFds;
    // Finished threads stay here too; they are joined only in the destructor.
    std::vector<std::thread> connectionThreads;
    std::thread acceptThread;
};

// Polls the client, as the frame loop would, until the condition holds or time runs out.
inline bool PollUntil(net::HttpClient& client, const std::function<bool()>& condition,
                      std::chrono::seconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock and before the first Poll, so one that already
    // holds returns true without polling.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testnet
