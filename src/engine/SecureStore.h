#pragma once
// Credentials (the long-lived token, the slot signature) under the same key names as the
// settings store, encrypted at rest with a key from a KeyProvider (desktop: a private key
// file). Values are never logged. A store that cannot be read, or that its key cannot
// decrypt, is moved aside with a warning and the store starts empty, so a damaged store
// costs at most one new account and never one per start.
#include <memory>
#include <string>

#include "engine/KeyProvider.h"

struct sqlite3;

namespace engine {

class SecureStore {
public:
    explicit SecureStore(const std::string& dataDir);
    SecureStore(const std::string& dataDir, std::unique_ptr<KeyProvider> keys);
    ~SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    std::string Get(const std::string& key, const std::string& fallback = "") const;
    void Set(const std::string& key, const std::string& value);
    bool Ready() const { return ready; }

private:
    bool Open();
    void Close();
    bool MatchesKey() const;
    bool StartOver(const std::string& reason);
    bool Decrypt(const std::string& name, const unsigned char* nonce, std::size_t nonceLen,
                 const unsigned char* box, std::size_t boxLen, std::string& out) const;

    std::string dbPath;
    sqlite3* db = nullptr;
    unsigned char key[KeyProvider::KeySize] = {};
    bool ready = false;
};

}  // namespace engine
