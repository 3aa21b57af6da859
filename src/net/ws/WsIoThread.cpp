#include "net/ws/WsIoThread.h"

namespace net::detail {

WsIoThread::WsIoThread() : io(1), guard(boost::asio::make_work_guard(io)), thread([this] { Run(); }) {}

WsIoThread::~WsIoThread() {
    Stop(std::chrono::milliseconds(0));
}

void WsIoThread::Run() {
    for (;;) {
        try {
            io.run();
            break;
        } catch (...) {
            // A handler must not take the thread down with it; the sessions report their own failures.
        }
    }
    std::lock_guard lock(mutex);
    finished = true;
    idle.notify_all();
}

void WsIoThread::Stop(std::chrono::milliseconds grace) {
    if (!thread.joinable()) return;
    guard.reset();
    {
        std::unique_lock lock(mutex);
        idle.wait_for(lock, grace, [this] { return finished; });
    }
    io.stop();
    thread.join();
}

}  // namespace net::detail
