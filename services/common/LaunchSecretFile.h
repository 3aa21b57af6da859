#pragma once
// The launch secret of the client's embedded services: random, made once per data directory
// and kept there in "launch-secret", readable by its owner only, so no two installations
// share it and none uses the published development default.
#include <string>

namespace services {

class LaunchSecretFile {
public:
    // The secret kept in dir (created when missing or unreadable). Throws std::runtime_error
    // when it can be neither read nor written.
    static std::string Ensure(const std::string& dir);
    // The secret given in a file of the operator's (its first line): a regular file that no
    // one but its owner may read or write, since anyone who reads it can sign launches.
    // Throws std::runtime_error saying what is wrong with it.
    static std::string Read(const std::string& path);
};

}  // namespace services
