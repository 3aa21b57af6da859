#include "services/common/KeptPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace services {
namespace {

std::string PortsPath(const std::string& dataDir) { return dataDir + "/ports"; }

int Parse(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string key;
    long long value = 0;
    while (in >> key >> value)
        if (key == name) return value > 0 && value < 65536 ? static_cast<int>(value) : 0;
    return 0;
}

}  // namespace

bool KeptPorts::Free(const std::string& host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, host.empty() ? "0.0.0.0" : host.c_str(), &address.sin_addr) != 1) return false;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int yes = 1;
    // As the servers bind: a port left in TIME_WAIT by the last run counts as free.
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}

KeptPorts KeptPorts::Read(const std::string& dataDir, const std::string& host) {
    KeptPorts kept;
    std::ifstream in(PortsPath(dataDir));
    if (!in) return kept;
    std::stringstream text;
    text << in.rdbuf();
    kept.backend = Parse(text.str(), "backend");
    kept.game = Parse(text.str(), "game");
    if (kept.backend && !Free(host, kept.backend)) kept.backend = 0;
    if (kept.game && (kept.game == kept.backend || !Free(host, kept.game))) kept.game = 0;
    return kept;
}

void KeptPorts::Write(const std::string& dataDir, const KeptPorts& ports) {
    std::string path = PortsPath(dataDir), temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "backend " << ports.backend << "\ngame " << ports.game << "\n";
        if (!out.flush()) return;
    }
    std::rename(temporary.c_str(), path.c_str());
}

}  // namespace services
