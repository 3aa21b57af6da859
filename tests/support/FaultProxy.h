#pragma once
// A TCP proxy on 127.0.0.1 in front of a real server, for faults a player meets on a mobile
// network: the request reaches the server, the server acts and answers, and the answer is
// lost (the connection is cut) or arrives late. Faults are planned for the next connections
// whose first bytes contain a text (a path, say); the rest pass through untouched.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

class FaultProxy {
public:
    enum class Fault {
        DropAnswer,   // forward the request, wait for the server's answer, then cut the connection
        DelayAnswer,  // forward the request, hold the server's answer for a while, then pass it on
    };

    // upstreamPort: the real server's loopback port.
    explicit FaultProxy(int upstreamPort) : upstreamPort(upstreamPort) {
        std::signal(SIGPIPE, SIG_IGN);
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr = Loopback(0);
        if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd, 128) != 0) {
            throw std::runtime_error("proxy cannot listen");
        }
        socklen_t len = sizeof addr;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        acceptThread = std::thread([this] { AcceptLoop(); });
    }
    ~FaultProxy() {
        stopping = true;
        ::shutdown(listenFd, SHUT_RDWR);
        acceptThread.join();
        ::close(listenFd);
        std::vector<std::thread> running;
        {
            std::lock_guard lock(mutex);
            running.swap(threads);
        }
        for (auto& t : running) t.join();
    }
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    // "http://127.0.0.1:PORT/", a backend base address through the proxy.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    int Port() const { return port; }

    // The next `times` connections whose request contains `match` meet the fault.
    void Plan(Fault fault, std::string match, int times = 1, std::chrono::milliseconds delay = {}) {
        std::lock_guard lock(mutex);
        plans.push_back({fault, std::move(match), times, delay});
    }
    // Connections that met a planned fault so far.
    int Faulted() const { return faulted; }
    // Bytes passed from the server to its clients so far (what a phone's data plan pays for).
    long long BytesToClients() const { return toClients; }

private:
    struct Plan_ {
        Fault fault;
        std::string match;
        int times;
        std::chrono::milliseconds delay;
    };

    static sockaddr_in Loopback(int port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        return addr;
    }

    void AcceptLoop() {
        while (!stopping) {
            int client = ::accept(listenFd, nullptr, nullptr);
            if (client < 0) return;
            std::lock_guard lock(mutex);
            threads.emplace_back([this, client] { Serve(client); });
        }
    }

    // The fault for a connection whose first bytes are these, taken from the plan.
    const Plan_* Take(const std::string& head, Plan_& taken) {
        std::lock_guard lock(mutex);
        for (auto& plan : plans) {
            if (plan.times > 0 && head.find(plan.match) != std::string::npos) {
                --plan.times;
                taken = plan;
                ++faulted;
                return &taken;
            }
        }
        return nullptr;
    }

    // Waits up to `ms` for data on fd; false on stop or time-out.
    bool Readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }

    void Pause(std::chrono::milliseconds time) {
        auto until = std::chrono::steady_clock::now() + time;
        while (!stopping && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    static bool SendAll(int fd, const char* data, std::size_t size) {
        while (size > 0) {
            long sent = ::send(fd, data, size, MSG_NOSIGNAL);
            if (sent <= 0) return false;
            data += sent;
            size -= static_cast<std::size_t>(sent);
        }
        return true;
    }

    void Serve(int client) {
        int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = Loopback(upstreamPort);
        if (::connect(upstream, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(upstream);
            ::close(client);
            return;
        }
        Plan_ storage{};
        const Plan_* fault = nullptr;
        bool decided = false;
        bool answered = false;
        char buffer[16384];
        while (!stopping) {
            pollfd fds[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
            if (::poll(fds, 2, 10) <= 0) continue;
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                long got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                if (!decided) {
                    decided = true;
                    fault = Take(std::string(buffer, static_cast<std::size_t>(got)), storage);
                }
                if (!SendAll(upstream, buffer, static_cast<std::size_t>(got))) break;
            }
            if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                long got = ::recv(upstream, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                if (fault && !answered) {
                    answered = true;
                    // The server has acted and answered: the fault happens to the answer.
                    if (fault->fault == Fault::DropAnswer) break;
                    Pause(fault->delay);
                }
                if (!SendAll(client, buffer, static_cast<std::size_t>(got))) break;
                toClients += got;
            }
        }
        ::close(upstream);
        ::close(client);
    }

    int upstreamPort;
    std::atomic<long long> toClients{0};
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> faulted{0};
    std::mutex mutex;
    std::vector<Plan_> plans;
    std::vector<std::thread> threads;
    std::thread acceptThread;
};

}  // namespace testnet
