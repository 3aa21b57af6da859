#pragma once
// The ports an embedded start listened on, kept in its data directory ("ports"), so that the
// next start under that directory listens on them again when they are free: the backend's
// addresses (its catalogue pictures among them) then stay the same from start to start, and
// the client's picture cache keeps serving from disk.
#include <string>

namespace services {

struct KeptPorts {
    int backend = 0;  // 0: none kept, or no longer free
    int game = 0;

    // The kept ports of dataDir that are free on host now; a port taken meanwhile reads as 0.
    static KeptPorts Read(const std::string& dataDir, const std::string& host);
    // Best effort: a data directory that cannot be written only costs stable addresses.
    static void Write(const std::string& dataDir, const KeptPorts& ports);
    // Whether a TCP listener could bind host:port now.
    static bool Free(const std::string& host, int port);
};

}  // namespace services
