#pragma once
// The device's persistent key-value store: DATA_DIR/settings.db, one table
// settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL), type string/int/float.
// Every write is committed durably before the call returns; reads name their default and
// get it for an absent key or a key stored with another type. A file that cannot be read is
// moved aside (kept) and the store starts empty.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    explicit SettingsStore(const std::string& dataDir);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::string GetString(const std::string& key, const std::string& fallback) const;
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) const;
    float GetFloat(const std::string& key, float fallback) const;
    bool HasKey(const std::string& key) const { return values.count(key) > 0; }

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    // Writes are already durable when Set returns; kept because every writer calls it.
    void Flush() {}

    const std::string& Path() const { return path; }

private:
    using Value = std::variant<std::string, std::int32_t, float>;
    bool Open();
    void MoveAside(const std::string& reason);
    void Write(const std::string& key, const char* type, const Value& value);

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::unordered_map<std::string, Value> values;
};

}  // namespace engine
