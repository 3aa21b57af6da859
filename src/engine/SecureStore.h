#pragma once
// Credentials (the long-lived token, the slot signature) under the same key names as the
// settings store, encrypted at rest with a key kept in a file only the user can read.
// Values are never logged.
#include <string>

struct sqlite3;

namespace engine {

class SecureStore {
public:
    explicit SecureStore(const std::string& dataDir);
    ~SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    std::string Get(const std::string& key, const std::string& fallback = "") const;
    void Set(const std::string& key, const std::string& value);

private:
    bool LoadKey(const std::string& keyPath);
    std::string dbPath;
    sqlite3* db = nullptr;
    unsigned char key[32] = {};
    bool ready = false;
};

}  // namespace engine
