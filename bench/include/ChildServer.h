#pragma once
// A server for a benchmark in a child process of its own, so the figures measured in the
// parent are the client's alone: `start` runs in the child, starts the server and returns its
// address; the child then waits until it is killed. The parent gets the address (empty when
// the start failed) through a pipe.
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace benchchild {

inline pid_t StartServer(const std::function<std::string()>& start, std::string* address) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string line = start() + "\n";
        (void)!::write(fds[1], line.data(), line.size());
        ::close(fds[1]);
        for (;;) ::pause();
    }
    ::close(fds[1]);
    char buffer[256] = {};
    ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    *address = n > 1 ? std::string(buffer, static_cast<std::size_t>(n - 1)) : "";
    return pid;
}

}  // namespace benchchild
