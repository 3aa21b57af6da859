#include "services/common/DataDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace services {
namespace {

std::string HolderPid(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return "unknown";
    return pid;
}

}  // namespace

DataDirLock::DataDirLock(const std::string& dir) {
    std::string path = (std::filesystem::path(dir) / kFileName).string();
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("cannot open the lock file " + path + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        std::string holder = HolderPid(fd);
        ::close(fd);
        fd = -1;
        throw std::runtime_error("data directory " + dir + " is in use by another casino-services (pid " + holder +
                                 "); refusing to start");
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds without the pid; only the message of a refused second start suffers.
    }
}

DataDirLock::~DataDirLock() {
    // Closing releases the lock; the file stays, so no second process can lock a file that
    // a third has just unlinked and recreated.
    if (fd >= 0) ::close(fd);
}

void DataDir::MakePrivate(const std::string& dir) {
    std::filesystem::create_directories(dir);
    if (::chmod(dir.c_str(), 0700) != 0) {
        throw std::runtime_error("cannot make the data directory " + dir + " private: " + std::strerror(errno));
    }
}

void DataDir::PrivateDatabaseFiles(const std::string& dbPath) {
    int fd = ::open(dbPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::string file = dbPath + suffix;
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 0777) != 0600) ::chmod(file.c_str(), 0600);
    }
}

}  // namespace services
