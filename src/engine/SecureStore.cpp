/*
 * Keeps named secrets as separately encrypted rows in an SQLite file. The constructor settles
 * whether the store can be used: it obtains the key, opens and checks the database, then decrypts
 * the rows as a trial. A failure in the last two steps goes to StartOver, which sets the file
 * aside and opens an empty one. Get and Set test ready before they touch the database; while it is
 * false, Get returns the fallback and Set drops the value.
 */
#include "engine/SecureStore.h"

#include <sodium.h>
#include <sqlite3.h>

#include <filesystem>
#include <vector>

#include "engine/FileKeyProvider.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"

namespace engine {
namespace {

constexpr std::size_t NonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t TagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

SecureStore::SecureStore(const std::string& dataDir)
    : SecureStore(dataDir, std::make_unique<FileKeyProvider>(dataDir + "/secure.key")) {}

SecureStore::SecureStore(const std::string& dataDir, std::unique_ptr<KeyProvider> keys)
    : dbPath(dataDir + "/secure.db") {
    if (!MakePrivateDirectory(dataDir)) {
        Log::Error("Secure store unavailable: cannot make " + dataDir);
        return;
    }
    KeyOrigin origin = keys->Provide(key);
    if (origin == KeyOrigin::Unavailable) {
        Log::Error("Secure store unavailable: no key");
        return;
    }
    // On a first start the key is new but there is no database yet, so control falls through to
    // the plain Open below.
    std::error_code ec;
    // What an earlier key encrypted cannot be read with a new one.
    if (origin != KeyOrigin::Loaded && std::filesystem::exists(dbPath, ec)) {
        ready = StartOver("its key is new");
        return;
    }
    if (!Open()) {
        // The message belongs to the connection, so it is copied into the argument string before
        // StartOver closes db.
        ready = StartOver(db ? sqlite3_errmsg(db) : "cannot open");
        return;
    }
    if (!MatchesKey()) {
        ready = StartOver("its entries do not match its key");
        return;
    }
    ready = true;
}

SecureStore::~SecureStore() {
    Close();
    // An ordinary memset on a member about to die may be optimised away; sodium_memzero is not.
    sodium_memzero(key, sizeof key);
}

// SQLite accepts a null handle here, and clearing db makes a repeated Close harmless, which Open
// and StartOver rely on.
void SecureStore::Close() {
    sqlite3_close(db);
    db = nullptr;
}

// A failure can leave db set, so that the constructor can still read the error message from it.
// The next Close releases that handle.
bool SecureStore::Open() {
    Close();
    // The database file is made 0600 before SQLite opens it: its -wal and -shm take its mode.
    if (!MakePrivateDatabase(dbPath)) return false;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS secrets(key TEXT PRIMARY KEY, nonce BLOB NOT NULL, box BLOB NOT NULL);",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // quick_check answers with the single row "ok" for a sound file and with descriptions of the
    // damage otherwise. The text belongs to the statement, so it is compared before the finalize.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
    const unsigned char* answer = sqlite3_step(check) == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    bool ok = answer && std::string(reinterpret_cast<const char*>(answer)) == "ok";
    sqlite3_finalize(check);
    return ok && MakePrivateDatabase(dbPath);
}

bool SecureStore::StartOver(const std::string& reason) {
    Close();
    std::string aside = MoveAside(dbPath);
    // No new name while the file still exists means the move failed. Going on would reopen the
    // very file that was just rejected, so the store stays unavailable.
    if (aside.empty() && std::filesystem::exists(dbPath)) {
        Log::Error("Secure store unavailable: " + dbPath + " cannot be moved aside");
        return false;
    }
    Log::Warn("Secure store unreadable (" + reason + "); moved to " + aside + ", starting empty");
    if (Open()) return true;
    Log::Error("Secure store unavailable: " + dbPath);
    Close();
    return false;
}

// Decrypts row after row and stops at the first that fails; the plaintext is wiped and dropped. An
// empty table matches any key.
bool SecureStore::MatchesKey() const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, nonce, box FROM secrets", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    int rc;
    while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(st, 0);
        std::string plain;
        ok = name && Decrypt(reinterpret_cast<const char*>(name),
                             static_cast<const unsigned char*>(sqlite3_column_blob(st, 1)),
                             static_cast<std::size_t>(sqlite3_column_bytes(st, 1)),
                             static_cast<const unsigned char*>(sqlite3_column_blob(st, 2)),
                             static_cast<std::size_t>(sqlite3_column_bytes(st, 2)), plain);
        sodium_memzero(plain.data(), plain.size());
    }
    // With ok still true the loop ended because no further row came. Only SQLITE_DONE means the
    // end of the table; another code is a read error, and a partly read table must not pass as a
    // match.
    if (ok && rc != SQLITE_DONE) ok = false;
    sqlite3_finalize(st);
    return ok;
}

// Leaves out untouched on failure. The lengths are checked first because libsodium takes the nonce
// as a bare pointer and would read NonceSize bytes whatever the column holds.
bool SecureStore::Decrypt(const std::string& name, const unsigned char* nonce, std::size_t nonceLen,
                          const unsigned char* box, std::size_t boxLen, std::string& out) const {
    if (!nonce || nonceLen != NonceSize || !box || boxLen < TagSize) return false;
    // The box is the ciphertext plus its tag, so this buffer is TagSize bytes larger than needed
    // and plainLen gives the real length: a 26-byte box holds a 10-byte value.
    std::vector<unsigned char> plain(boxLen);
    unsigned long long plainLen = 0;
    // The key name is bound in as associated data so values cannot be swapped between keys.
    bool ok = crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plainLen, nullptr, box, boxLen,
                                                         Bytes(name), name.size(), nonce, key) == 0;
    if (ok) out.assign(reinterpret_cast<char*>(plain.data()), plainLen);
    sodium_memzero(plain.data(), plain.size());
    return ok;
}

std::string SecureStore::Get(const std::string& name, const std::string& fallback) const {
    if (!ready) return fallback;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT nonce, box FROM secrets WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK)
        return fallback;
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::string out = fallback;
    // The blob pointers last only until the statement is stepped again or finalized, so decryption
    // happens before the finalize. A missing row skips Decrypt and leaves the fallback in out,
    // without a warning.
    if (sqlite3_step(st) == SQLITE_ROW &&
        !Decrypt(name, static_cast<const unsigned char*>(sqlite3_column_blob(st, 0)),
                 static_cast<std::size_t>(sqlite3_column_bytes(st, 0)),
                 static_cast<const unsigned char*>(sqlite3_column_blob(st, 1)),
                 static_cast<std::size_t>(sqlite3_column_bytes(st, 1)), out)) {
        Log::Warn("Secure store entry could not be decrypted: " + name);
        out = fallback;
    }
    sqlite3_finalize(st);
    return out;
}

void SecureStore::Set(const std::string& name, const std::string& value) {
    if (!ready) return;
    // Each write draws a new nonce, since reusing one under the same key would break the cipher's
    // secrecy and its authentication. XChaCha20's 24-byte nonces are long enough to pick at
    // random.
    unsigned char nonce[NonceSize];
    randombytes_buf(nonce, sizeof nonce);
    // An empty value still gives a box of TagSize bytes, the shortest that Decrypt accepts.
    std::vector<unsigned char> box(value.size() + TagSize);
    unsigned long long boxLen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(box.data(), &boxLen, Bytes(value), value.size(), Bytes(name),
                                               name.size(), nullptr, nonce, key);
    sqlite3_stmt* st = nullptr;
    // Nonce and box are replaced in one statement, because a box opens only with the nonce it was
    // made with.
    if (sqlite3_prepare_v2(db, "INSERT INTO secrets(key, nonce, box) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET nonce = excluded.nonce, box = excluded.box",
                           -1, &st, nullptr) != SQLITE_OK) {
        Log::Error("Secure store write failed for key " + name);
        return;
    }
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 2, nonce, sizeof nonce, SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 3, box.data(), static_cast<int>(boxLen), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) Log::Error("Secure store write failed for key " + name);
    sqlite3_finalize(st);
}

}  // namespace engine
