/*
 * Starts Xvfb, blocks until it reports its display number through a pipe, exports that as DISPLAY,
 * and ends the server on destruction.
 */
#include "PrivateDisplay.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

PrivateDisplay::PrivateDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
    int rc = ::posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        pid = -1;
        return;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    // The parent's write end is closed by now, so the read ends if Xvfb exits without writing.
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    name = ":" + number;
    ::setenv("DISPLAY", name.c_str(), 1);
}

PrivateDisplay::~PrivateDisplay() {
    // Without a child, pid is -1, and kill would signal every process it may reach.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}
