#pragma once
// The backend's REST API over HTTP or HTTPS (Boost.Beast, asynchronous): a pool of threads
// sized to the machine serves every connection, so a slow or idle one holds no thread.
#include <memory>
#include <string>

namespace services {

class ServiceDb;
struct ServicesOptions;

class BackendServer {
public:
    // certFile/keyFile are used when options.tls is set.
    BackendServer(ServiceDb& db, const ServicesOptions& options, std::string certFile,
                  std::string keyFile);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds (exclusively: a port in use is a failure with a log line), starts serving on its
    // threads and returns once requests are answered.
    bool Start();
    // Closes the listener and every connection and joins the threads.
    void Stop();
    int Port() const;
    std::string Url() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace services
