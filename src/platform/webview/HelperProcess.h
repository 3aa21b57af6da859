#pragma once
// The casino-webview helper as seen from the client: started with one socket on its standard
// input and output, fed command lines, read without blocking. A helper that ends (crashed,
// killed, no display) is seen as the end of its output.
#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

class HelperProcess {
public:
    HelperProcess() = default;
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // False with the reason when the program cannot be started.
    bool Start(const std::string& program, std::string* error);
    // Lines that do not fit the socket now are kept and sent on the next call.
    void Send(const std::string& line);
    // Complete lines received since the last call; *ended is set once the helper is gone.
    std::vector<std::string> TakeLines(bool* ended);
    // Asks the helper to quit, then makes sure it has (it is killed after a short grace).
    void Stop();

private:
    void Flush();
    void Reap(bool force);

    int fd = -1;
    pid_t pid = -1;
    std::string outgoing;
    std::string incoming;
};

}  // namespace platform
