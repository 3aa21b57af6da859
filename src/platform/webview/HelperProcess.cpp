/*
 * Runs a child process and exchanges text lines with it over one socket pair. Send queues bytes in
 * outgoing and Flush writes as much as the socket accepts; TakeLines flushes again, reads what has
 * arrived into incoming and cuts it into lines. Neither waits for the helper. Stop does wait, for
 * a limited time, and Reap collects the exit status so that no zombie remains.
 */
#include "platform/webview/HelperProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {

HelperProcess::~HelperProcess() { Stop(); }

bool HelperProcess::Start(const std::string& program, std::string* error) {
    int pair[2];
    // Close-on-exec keeps the client's end out of the helper. If the helper inherited it, it would
    // not see the end of its input when the client goes away. The dup2 actions clear the flag on
    // descriptors 0 and 1.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        *error = std::string("socketpair: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
    posix_spawn_file_actions_adddup2(&actions, pair[1], 1);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    // posix_spawn returns the error number instead of setting errno, hence strerror(rc) below.
    int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    // The client must also close its copy of the helper's end, or recv would never report the end
    // after the helper exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (rc != 0) {
        ::close(pair[0]);
        pid = -1;
        *error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    // Only the client's end becomes non-blocking; the helper's standard input and output keep
    // blocking.
    fd = pair[0];
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return true;
}

void HelperProcess::Send(const std::string& line) {
    if (fd < 0) return;
    outgoing += line;
    outgoing += '\n';
    Flush();
}

void HelperProcess::Flush() {
    while (fd >= 0 && !outgoing.empty()) {
        // MSG_NOSIGNAL: a helper that died is an ended helper, not a SIGPIPE for the client.
        ssize_t n = ::send(fd, outgoing.data(), outgoing.size(), MSG_NOSIGNAL);
        if (n > 0) {
            // The socket may take only part of the data. If 4 of 10 bytes went out, the other 6
            // stay at the front, so commands keep their order.
            outgoing.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // The descriptor stays open here so that TakeLines can still read what the helper wrote
        // before it ended.
        outgoing.clear();  // gone: TakeLines reports it
        return;
    }
}

std::vector<std::string> HelperProcess::TakeLines(bool* ended) {
    *ended = false;
    std::vector<std::string> lines;
    if (fd < 0) {
        *ended = true;
        return lines;
    }
    // Gives lines left over from an earlier Send another chance even when no new command follows.
    Flush();
    char buffer[4096];
    for (;;) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            incoming.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        *ended = true;  // end of output or a broken socket
        break;
    }
    // An unfinished line waits for the next call: "ready\nprog" yields "ready" and leaves "prog"
    // in incoming.
    for (std::size_t nl = incoming.find('\n'); nl != std::string::npos; nl = incoming.find('\n')) {
        lines.push_back(incoming.substr(0, nl));
        incoming.erase(0, nl + 1);
    }
    if (*ended) {
        ::close(fd);
        fd = -1;
        // One check without waiting. If the process has not exited yet, pid is kept and Stop
        // finishes the job.
        Reap(false);
    }
    return lines;
}

// May be called repeatedly, and after TakeLines has closed the socket: fd and pid are -1 once
// dealt with.
void HelperProcess::Stop() {
    if (fd >= 0) {
        Send("close");
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
        fd = -1;
    }
    Reap(true);
}

// With force it polls 50 times, 10 ms apart, so about half a second passes before the kill; the
// last waitpid then blocks until the process is collected. Without force it polls once.
void HelperProcess::Reap(bool force) {
    if (pid <= 0) return;
    // A short grace to quit on its own, then it is killed: no helper outlives its view.
    for (int i = 0; i < 50; ++i) {
        // Zero means still running. A pid or an error both mean there is nothing left to wait for.
        if (::waitpid(pid, nullptr, WNOHANG) != 0) {
            pid = -1;
            return;
        }
        if (!force) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace platform
