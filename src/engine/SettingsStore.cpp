/*
 * Keeps settings in memory and mirrors them to a SQLite table. Opening checks the database and
 * loads every row into a map; the getters answer from that map alone, and the setters go through
 * Write, which updates the map and then the table. If opening fails, the files are renamed and a
 * new database is tried once. If that fails too, the store still works from memory, but nothing
 * new is saved.
 */
#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/PrivateFiles.h"

namespace engine {
namespace fs = std::filesystem;

SettingsStore::SettingsStore(const std::string& dataDir) : path(dataDir + "/settings.db") {
    if (!MakePrivateDirectory(dataDir)) Log::Warn("Data directory cannot be made private: " + dataDir);
    if (Open()) return;
    // The message is copied into the string argument before MoveAside closes the connection it
    // belongs to. There is no connection yet when the file could not be prepared.
    MoveAside(db ? sqlite3_errmsg(db) : "cannot open");
    if (!Open()) Log::Error("Settings store unavailable: " + path);
}

SettingsStore::~SettingsStore() {
    // The statement goes first: sqlite3_close refuses a connection that still has open statements.
    // Both calls accept null.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

bool SettingsStore::Open() {
    // Drops whatever an earlier attempt left, so that the constructor can call this a second time.
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_close(db);
    db = nullptr;
    values.clear();
    // Made 0600 before SQLite opens it: the -wal and -shm files take the database file's mode.
    // Not a regular file (a FIFO would block SQLite's first read forever): moved aside.
    if (!MakePrivateDatabase(path)) return false;
    // SQLite usually hands back a connection even when opening fails, so db stays set for the
    // caller to read the error from and close.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // In WAL mode, synchronous FULL syncs the log at each commit, which is what lets a finished
    // write survive a power cut.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);";
    if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return false;

    // A sound database answers with a single row, "ok"; anything else, including a failed step,
    // rejects the file.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) return false;

    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &read, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
        // The type column picks the variant member, and a type other than int or float is read as
        // text.
        if (type == "int")
            values[key] = static_cast<std::int32_t>(sqlite3_column_int(read, 2));
        else if (type == "float")
            values[key] = static_cast<float>(sqlite3_column_double(read, 2));
        else
            values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(read, 2)));
    }
    sqlite3_finalize(read);
    // The loop also ends on a read error, and only SQLITE_DONE proves that all rows arrived.
    // Without this test a partial load would pass for the whole store.
    if (rc != SQLITE_DONE) return false;
    // Prepared once and reused by each Write until the connection closes.
    return sqlite3_prepare_v2(db, "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                              -1, &upsert, nullptr) == SQLITE_OK;
}

void SettingsStore::MoveAside(const std::string& reason) {
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_close(db);
    db = nullptr;
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = path + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(path, aside, ec);
    // SQLite finds these files by the database's name. They take the same new name because the log
    // can hold commits not yet in the main file, and an old log must not sit beside the new
    // database.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    Log::Warn("Settings store unreadable (" + reason + "); moved to " + aside + ", starting with defaults");
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // get_if gives null for another type: after SetInt("a", 3), GetString("a", "x") returns "x",
    // although HasKey("a") is true.
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

std::int32_t SettingsStore::GetInt(const std::string& key, std::int32_t fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) { Write(key, "string", value); }
void SettingsStore::SetInt(const std::string& key, std::int32_t value) { Write(key, "int", value); }
void SettingsStore::SetFloat(const std::string& key, float value) { Write(key, "float", value); }

void SettingsStore::Write(const std::string& key, const char* type, const Value& value) {
    // The map changes first, so later reads see the new value even when the database write fails
    // or there is no database.
    values[key] = value;
    if (!upsert) return;
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so key and value must stay
    // alive until the step below is done.
    sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, type, -1, SQLITE_STATIC);
    if (auto* s = std::get_if<std::string>(&value))
        sqlite3_bind_text(upsert, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_STATIC);
    else if (auto* i = std::get_if<std::int32_t>(&value))
        sqlite3_bind_int(upsert, 3, *i);
    else
        sqlite3_bind_double(upsert, 3, std::get<float>(value));
    int rc = sqlite3_step(upsert);
    // Makes the statement usable for the next write; clearing the bindings then drops the pointers
    // to the caller's strings.
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (rc != SQLITE_DONE) Log::Error("Settings write failed for key " + key + ": " + sqlite3_errmsg(db));
}

}  // namespace engine
