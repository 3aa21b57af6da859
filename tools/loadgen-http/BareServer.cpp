/*
 * Serves one fixed JSON body from a loopback port picked by the system, listening on a thread of
 * its own; the constructor returns once the server is running, so Port() is usable at once.
 */
#include "BareServer.h"

#include <httplib.h>

#include <chrono>

namespace loadgen {

BareServer::BareServer(std::string body, int threads) : server(std::make_unique<httplib::Server>()) {
    server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server->set_keep_alive_max_count(1000000000);
    server->set_keep_alive_timeout(10);
    server->set_tcp_nodelay(true);
    server->Get(".*", [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
    port = server->bind_to_any_port("127.0.0.1");
    listener = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

BareServer::~BareServer() {
    // Stopping makes listen_after_bind return; without it the join would never end.
    server->stop();
    listener.join();
}

}  // namespace loadgen
