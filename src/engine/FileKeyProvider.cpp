/*
 * Loads a fixed-size key from a file, or makes and stores a random one. Only an absent file leads
 * straight to a new key; one that exists but cannot be used must first be moved aside.
 */
#include "engine/FileKeyProvider.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/PrivateFiles.h"

namespace engine {

FileKeyProvider::ReadResult FileKeyProvider::Read(std::span<unsigned char, KeySize> key) const {
    // Non-blocking: a FIFO in the key's place must not hang the start; the regular-file
    // check below then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // Any failure but ENOENT, such as a symbolic link refused by O_NOFOLLOW or denied permission,
    // counts as Damaged, so Provide does not take it for a first run.
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Damaged;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(KeySize);
    std::size_t got = 0;
    while (ok && got < KeySize) {
        ssize_t r = ::read(fd, key.data() + got, KeySize - got);
        if (r < 0 && errno == EINTR) continue;
        // A read of 0 means the file shrank after fstat; failing here keeps the loop from
        // spinning.
        if (r <= 0) ok = false;
        else got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    // A failed read may have left part of the key in the caller's buffer.
    if (!ok) sodium_memzero(key.data(), KeySize);
    return ok ? ReadResult::Ok : ReadResult::Damaged;
}

bool FileKeyProvider::Create(std::span<unsigned char, KeySize> key) const {
    randombytes_buf(key.data(), KeySize);
    return WriteFileAtomically(path, key);
}

KeyOrigin FileKeyProvider::Provide(std::span<unsigned char, KeySize> key) {
    // Returns 1 when already initialised, so only a negative value is failure; it must come before
    // Create draws random bytes.
    if (sodium_init() < 0) return KeyOrigin::Unavailable;
    switch (Read(key)) {
        case ReadResult::Ok: return KeyOrigin::Loaded;
        case ReadResult::Missing: return Create(key) ? KeyOrigin::Created : KeyOrigin::Unavailable;
        case ReadResult::Damaged: break;
    }
    std::string aside = MoveAside(path);
    if (aside.empty()) {
        Log::Error("Secure store key unreadable and cannot be moved aside: " + path);
        return KeyOrigin::Unavailable;
    }
    Log::Warn("Secure store key damaged; moved to " + aside + ", making a new one");
    // Replaced, unlike Created, tells the caller that an earlier key file was there.
    return Create(key) ? KeyOrigin::Replaced : KeyOrigin::Unavailable;
}

}  // namespace engine
