// Bytes a socket has received, from the kernel's TCP_INFO. Apart from the rest: the kernel's
// own tcp.h (which has the counter) does not mix with the C library's, which Asio includes.
#include <linux/in.h>
#include <linux/tcp.h>
#include <sys/socket.h>

#include "LoadCommands.h"

namespace loadgen {

long long TcpBytesReceived(int fd) {
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
    return static_cast<long long>(info.tcpi_bytes_received);
}

}  // namespace loadgen
