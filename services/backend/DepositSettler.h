#pragma once
// Credits reported deposits once their delay has passed. It writes the balance in the database
// (the game server reads balances from there) and survives restarts: the due time is stored.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace services {

class ServiceDb;

class DepositSettler {
public:
    explicit DepositSettler(ServiceDb& db);
    ~DepositSettler();

    void Start();
    void Stop();
    // A new deposit may be due earlier than the one waited for.
    void Notify();
    // Credits every pending deposit due at or before nowMs, each exactly once; returns how many.
    int SettleDue(std::int64_t nowMs);

private:
    void Run();
    std::optional<std::int64_t> NextDueMs();

    ServiceDb& db;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool notified = false;
    std::thread worker;
};

}  // namespace services
