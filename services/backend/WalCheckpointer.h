#pragma once
// Checkpoints the database's write-ahead log and truncates it to nothing at a steady pace, so
// the file does not stay at the largest size a burst of writes once gave it.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace services {

class ServiceDb;

class WalCheckpointer {
public:
    WalCheckpointer(ServiceDb& db, double intervalSeconds) : db(db), intervalSeconds(intervalSeconds) {}
    ~WalCheckpointer() { Stop(); }
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Runs on its own thread; an interval of 0 or less runs nothing.
    void Start();
    void Stop();
    // Copies the log into the database and truncates it; false when it could not be done
    // completely (a reader still needs part of it), which the next round retries.
    bool CheckpointNow();

private:
    void Run();

    ServiceDb& db;
    double intervalSeconds;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread worker;
};

}  // namespace services
