#pragma once
// A test's own directory under the system's temporary folder: named after this process and
// the case, so parallel test programs never share one, and emptied of what a killed earlier
// run left.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace support {

// `prefix` + pid + "-" + `name`, removed; created again unless the test wants it absent.
inline std::filesystem::path FreshTempDir(const std::string& prefix, const std::string& name, bool create = true) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    if (create) std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace support
