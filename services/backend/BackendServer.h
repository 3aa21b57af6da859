#pragma once
// The backend's REST API over HTTP or HTTPS (cpp-httplib), on its own listening thread.
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace services {

class ServiceDb;
struct ServicesOptions;
class BackendContext;

class BackendServer {
public:
    // certFile/keyFile are used when options.tls is set.
    BackendServer(ServiceDb& db, const ServicesOptions& options, std::string certFile,
                  std::string keyFile);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds, starts listening on its own thread and returns once requests are served.
    bool Start();
    void Stop();
    int Port() const { return port; }
    std::string Url() const;

private:
    void Configure();
    bool Bind();

    const ServicesOptions& options;
    std::string certFile;
    std::string keyFile;
    std::unique_ptr<BackendContext> context;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    int port = 0;
};

}  // namespace services
