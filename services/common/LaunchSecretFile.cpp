#include "services/common/LaunchSecretFile.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "services/common/ServiceLog.h"

namespace services {
namespace {

constexpr std::size_t kSecretBytes = 32;
constexpr const char* kFileName = "launch-secret";

std::string NewSecret() {
    unsigned char bytes[kSecretBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random source for the launch secret");
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // Each byte becomes two digits, high half first: 0xA7 gives "a7", so 32 bytes give 64
    // characters.
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// Checks form only: exactly 64 characters, lowercase hex. A cut-off line, an empty one or
// uppercase digits are refused.
bool Plausible(const std::string& secret) {
    return secret.size() == 2 * kSecretBytes && secret.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A missing or unreadable file gives an empty string, which Plausible refuses.
std::string ReadSecret(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string secret;
    if (in) std::getline(in, secret);
    return secret;
}

// Temporary file, fsync, rename: a crash leaves the old secret or the new one, never half.
void WriteSecret(const std::filesystem::path& file, const std::string& secret) {
    std::string temporary = file.string() + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + temporary);
    std::string line = secret + "\n";
    // A short write counts as a failure, so a partial line is never renamed into place.
    bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

std::string LaunchSecretFile::Read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("launch secret file " + path + " cannot be opened");
    struct stat info {};
    std::string why;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "is not a regular file";
    } else if ((info.st_mode & 077) != 0) {
        why = "may be read or written by others (chmod 600 it)";
    }
    std::string text;
    char chunk[256];
    ssize_t n = 0;
    while (why.empty() && text.size() < 4096 && (n = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    if (!why.empty()) throw std::runtime_error("launch secret file " + path + " " + why);
    std::string secret = text.substr(0, text.find('\n'));
    if (!secret.empty() && secret.back() == '\r') secret.pop_back();
    if (secret.empty()) throw std::runtime_error("launch secret file " + path + " is empty");
    return secret;
}

std::string LaunchSecretFile::Ensure(const std::string& dir) {
    std::filesystem::path file = std::filesystem::path(dir) / kFileName;
    std::string secret = ReadSecret(file);
    if (Plausible(secret)) {
        ::chmod(file.c_str(), 0600);
        return secret;
    }
    // On a first start there is no file, so nothing is logged.
    if (std::filesystem::exists(file)) SLog::Warn("launch secret file damaged: a new secret replaces it");
    secret = NewSecret();
    WriteSecret(file, secret);
    return secret;
}

}  // namespace services
