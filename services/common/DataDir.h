#pragma once
// The services' data directory: private to its owner (0700, the database and its WAL and
// journal 0600) and held by one process at a time through an exclusive lock on a file in it,
// since two processes over one database would each trust balances the other has changed.
#include <string>

namespace services {

class DataDirLock {
public:
    // Takes the lock on dir/"casino.lock" for this object's life and writes this process's
    // pid into it. Throws std::runtime_error naming the holder's pid when another holds it.
    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    static constexpr const char* kFileName = "casino.lock";

private:
    int fd = -1;
};

class DataDir {
public:
    // Creates dir when missing and makes it 0700; throws std::runtime_error when it cannot.
    static void MakePrivate(const std::string& dir);
    // Creates the database file 0600 when missing and sets it and its companions ("-wal",
    // "-shm", "-journal") that exist to 0600. SQLite gives the companions it creates the
    // database file's mode, so this before opening keeps them private from the start.
    static void PrivateDatabaseFiles(const std::string& dbPath);
};

}  // namespace services
