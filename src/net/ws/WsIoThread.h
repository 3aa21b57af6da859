#pragma once
// The client's own IO thread: an io_context kept running between connections.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

namespace net::detail {

class WsIoThread {
public:
    WsIoThread();
    ~WsIoThread();
    WsIoThread(const WsIoThread&) = delete;
    WsIoThread& operator=(const WsIoThread&) = delete;

    boost::asio::io_context& Context() { return io; }

    template <class Fn>
    void Post(Fn&& fn) {
        boost::asio::post(io, std::forward<Fn>(fn));
    }

    // Lets outstanding work (a close handshake) finish for up to `grace`, then abandons it
    // so that shutting down never waits on a peer.
    void Stop(std::chrono::milliseconds grace);

private:
    void Run();

    boost::asio::io_context io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard;
    std::mutex mutex;
    std::condition_variable idle;
    bool finished = false;
    std::thread thread;
};

}  // namespace net::detail
