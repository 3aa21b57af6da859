#include "engine/SecureStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

bool ReadAll(int fd, unsigned char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, out + got, n - got);
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t w = ::write(fd, data + done, n - done);
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

SecureStore::SecureStore(const std::string& dataDir) : dbPath(dataDir + "/secure.db") {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (sodium_init() < 0 || !LoadKey(dataDir + "/secure.key")) {
        Log::Error("Secure store unavailable: no key");
        return;
    }
    if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS secrets(key TEXT PRIMARY KEY, nonce BLOB NOT NULL, box BLOB NOT NULL);",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("Secure store unavailable: " + dbPath);
        return;
    }
    ::chmod(dbPath.c_str(), 0600);
    ready = true;
}

SecureStore::~SecureStore() {
    sqlite3_close(db);
    sodium_memzero(key, sizeof key);
}

bool SecureStore::LoadKey(const std::string& keyPath) {
    int fd = ::open(keyPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        bool ok = ReadAll(fd, key, sizeof key);
        ::close(fd);
        return ok;
    }
    // First start: a fresh key, readable by the user only, on disk before it is used.
    fd = ::open(keyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    randombytes_buf(key, sizeof key);
    bool ok = WriteAll(fd, key, sizeof key) && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string SecureStore::Get(const std::string& name, const std::string& fallback) const {
    if (!ready) return fallback;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT nonce, box FROM secrets WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK)
        return fallback;
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::string out = fallback;
    if (sqlite3_step(st) == SQLITE_ROW) {
        auto nonceLen = static_cast<std::size_t>(sqlite3_column_bytes(st, 0));
        auto boxLen = static_cast<std::size_t>(sqlite3_column_bytes(st, 1));
        auto* nonce = static_cast<const unsigned char*>(sqlite3_column_blob(st, 0));
        auto* box = static_cast<const unsigned char*>(sqlite3_column_blob(st, 1));
        if (nonceLen == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES && boxLen >= crypto_aead_xchacha20poly1305_ietf_ABYTES) {
            std::vector<unsigned char> plain(boxLen);
            unsigned long long plainLen = 0;
            // The key name is bound in as associated data so values cannot be swapped between keys.
            if (crypto_aead_xchacha20poly1305_ietf_decrypt(
                    plain.data(), &plainLen, nullptr, box, boxLen,
                    reinterpret_cast<const unsigned char*>(name.data()), name.size(), nonce, key) == 0)
                out.assign(reinterpret_cast<char*>(plain.data()), plainLen);
            else
                Log::Warn("Secure store entry could not be decrypted: " + name);
            sodium_memzero(plain.data(), plain.size());
        }
    }
    sqlite3_finalize(st);
    return out;
}

void SecureStore::Set(const std::string& name, const std::string& value) {
    if (!ready) return;
    unsigned char nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES];
    randombytes_buf(nonce, sizeof nonce);
    std::vector<unsigned char> box(value.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long boxLen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(box.data(), &boxLen,
                                               reinterpret_cast<const unsigned char*>(value.data()), value.size(),
                                               reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                                               nullptr, nonce, key);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO secrets(key, nonce, box) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET nonce = excluded.nonce, box = excluded.box",
                           -1, &st, nullptr) != SQLITE_OK)
        return;
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 2, nonce, sizeof nonce, SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 3, box.data(), static_cast<int>(boxLen), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) Log::Error("Secure store write failed for key " + name);
    sqlite3_finalize(st);
}

}  // namespace engine
