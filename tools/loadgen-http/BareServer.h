#pragma once
// The baseline: a bare cpp-httplib server answering every GET with a fixed body, given its
// best settings for this load (a thread for every kept-alive client, no per-connection
// request limit).
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace loadgen {

class BareServer {
public:
    BareServer(std::string body, int threads);
    ~BareServer();
    BareServer(const BareServer&) = delete;
    BareServer& operator=(const BareServer&) = delete;

    int Port() const { return port; }

private:
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    int port = 0;
};

}  // namespace loadgen
