/*
 * Creates directories and files open to their owner only, replaces whole files through a temporary
 * and a rename, and renames damaged files out of the way. Callers learn of a failure from false or
 * an empty name. Replacing and moving aside both end by syncing the parent directory, so that the
 * rename itself lasts.
 */
#include "engine/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

bool WriteAll(int fd, const unsigned char* data, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        // write may take only part: if 4 of 10 bytes go out, the next round sends 6 from offset 4.
        // A call interrupted by a signal is repeated.
        ssize_t w = ::write(fd, data + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

// A rename is durable only once the directory entry itself is on disk.
void SyncDirectory(const std::string& dir) {
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool MakePrivateDirectory(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return false;
    // Only dir itself gets 0700; parents created on the way keep their default mode.
    return ::chmod(dir.c_str(), 0700) == 0;
}

bool MakePrivateFile(const std::string& path) {
    // Non-blocking: opening a FIFO put in the file's place would otherwise wait for a reader
    // forever; whatever is not a regular file is refused.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return false;
    struct stat st {};
    // The mode given to open applies only to a new file, so fchmod also narrows an existing one,
    // through the descriptor just checked.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

bool MakePrivateDatabase(const std::string& path) {
    bool ok = MakePrivateFile(path);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string companion = path + suffix;
        struct stat st {};
        // A missing companion is no failure. lstat looks at a symbolic link itself, so a link is
        // refused as not regular.
        if (::lstat(companion.c_str(), &st) != 0) continue;
        // SQLite would block reading a FIFO there just as well.
        ok = S_ISREG(st.st_mode) && ::chmod(companion.c_str(), 0600) == 0 && ok;
    }
    return ok;
}

bool WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes, unsigned mode) {
    std::string temp = path + ".tmp";
    ::unlink(temp.c_str());  // a leftover of a crash mid-write
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return false;
    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete content.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(fs::path(path).parent_path().string());
    return true;
}

std::string MoveAside(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return "";
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = path + ".corrupt-" + std::to_string(stamp);
    // rename would replace an existing file, so a second move within the same second gets "-1",
    // the next "-2".
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = path + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return "";
    // A companion that cannot be moved does not change the result, as the main file has already
    // moved.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    SyncDirectory(fs::path(path).parent_path().string());
    return aside;
}

}  // namespace engine
