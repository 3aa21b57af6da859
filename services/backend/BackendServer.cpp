#include "services/backend/BackendServer.h"

#include <httplib.h>

#include <chrono>

#include "services/CasinoServices.h"
#include "services/backend/AccountRoutes.h"
#include "services/backend/ApiError.h"
#include "services/backend/BackendContext.h"
#include "services/backend/CatalogueRoutes.h"
#include "services/backend/DevRoutes.h"
#include "services/backend/Envelope.h"
#include "services/backend/GamePageRoutes.h"
#include "services/backend/WalletRoutes.h"
#include "services/common/ServiceLog.h"

namespace services {
namespace {

std::string UrlHost(const std::string& host) {
    // A wildcard bind is reached on loopback.
    if (host.empty() || host == "0.0.0.0" || host == "::") {
        return "127.0.0.1";
    }
    return host;
}

std::string QueryOf(const std::string& target) {
    auto mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

JournalEntry EntryOf(const httplib::Request& req) {
    JournalEntry entry;
    entry.method = req.method;
    entry.path = req.path;
    entry.query = QueryOf(req.target);
    entry.authorization = req.has_header("Authorization");
    entry.bodyLength = req.body.size();
    if (entry.bodyLength == 0 && req.has_header("Content-Length")) {
        // A refused request's body is never read; its declared length still tells.
        entry.bodyLength = req.get_header_value<std::uint64_t>("Content-Length");
    }
    entry.contentType = req.get_header_value("Content-Type");
    return entry;
}

void AnswerException(const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
    try {
        std::rethrow_exception(ep);
    } catch (const ApiError& error) {
        Envelope::SendFailure(res, error.Status(), error.Code(), error.what());
    } catch (const std::exception& error) {
        SLog::Error("backend: " + req.method + " " + req.path + " failed: " + error.what());
        Envelope::SendFailure(res, 500, "INTERNAL_ERROR", "Internal server error");
    } catch (...) {
        Envelope::SendFailure(res, 500, "INTERNAL_ERROR", "Internal server error");
    }
}

}  // namespace

BackendServer::BackendServer(ServiceDb& db, const ServicesOptions& options, std::string certFile,
                             std::string keyFile)
    : options(options),
      certFile(std::move(certFile)),
      keyFile(std::move(keyFile)),
      context(std::make_unique<BackendContext>(db, options)) {}

BackendServer::~BackendServer() { Stop(); }

bool BackendServer::Start() {
    if (options.tls) {
        server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    } else {
        server = std::make_unique<httplib::Server>();
    }
    if (!server->is_valid()) {
        SLog::Error("backend: cannot load the TLS certificate " + certFile);
        return false;
    }
    Configure();
    if (!Bind()) {
        SLog::Error("backend: cannot listen on " + options.host + ":" + std::to_string(options.backendPort));
        return false;
    }
    context->baseUrl = Url();
    context->settler.Start();
    listener = std::thread([this] { server->listen_after_bind(); });
    // stop() before the loop runs would be lost, so only return once it does.
    while (!server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void BackendServer::Stop() {
    if (server) {
        server->stop();
    }
    if (listener.joinable()) {
        listener.join();
    }
    context->settler.Stop();
    server.reset();
}

std::string BackendServer::Url() const {
    std::string scheme = options.tls ? "https://" : "http://";
    return scheme + UrlHost(options.host) + ":" + std::to_string(port) + "/";
}

void BackendServer::Configure() {
    BackendContext& ctx = *context;
    server->set_tcp_nodelay(true);
    // An idle kept-alive connection holds its worker (and Stop) until this runs out.
    server->set_keep_alive_timeout(2);
    server->set_pre_routing_handler([&ctx](const httplib::Request& req, httplib::Response& res) {
        return ctx.faults.Apply(req, res) ? httplib::Server::HandlerResponse::Handled
                                          : httplib::Server::HandlerResponse::Unhandled;
    });
    // Runs before the answer is written, so a client that has its answer sees its request here.
    server->set_post_routing_handler([&ctx](const httplib::Request& req, const httplib::Response&) {
        if (req.path.rfind("/dev/", 0) != 0) {
            ctx.journal.Add(EntryOf(req));
        }
    });
    server->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        bool notFound = res.status == 404;
        Envelope::SendFailure(res, res.status, notFound ? "NOT_FOUND" : "ERROR",
                              notFound ? "Not found" : "Request failed");
        return httplib::Server::HandlerResponse::Handled;
    }));
    server->set_exception_handler(AnswerException);
    // The path only: queries and headers stay out of the log.
    server->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        SLog::Info(req.method + " " + req.path + " " + std::to_string(res.status));
    });
    AccountRoutes::Add(*server, ctx);
    CatalogueRoutes::Add(*server, ctx);
    GamePageRoutes::Add(*server, ctx);
    WalletRoutes::Add(*server, ctx);
    if (options.devControls) {
        DevRoutes::Add(*server, ctx);
    }
}

bool BackendServer::Bind() {
    if (options.backendPort == 0) {
        port = server->bind_to_any_port(options.host);
        return port > 0;
    }
    port = options.backendPort;
    return server->bind_to_port(options.host, port);
}

}  // namespace services
