#include "services/backend/DepositSettler.h"

#include <chrono>
#include <string>
#include <vector>

#include "services/backend/TimeText.h"
#include "services/common/ServiceDb.h"
#include "services/common/ServiceLog.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

struct DueDeposit {
    std::int64_t id;
    std::string userId;
    std::int64_t cents;
};

std::vector<DueDeposit> DueDeposits(SqlConnection& handle, std::int64_t nowMs) {
    SqlStatement select(handle,
                        "SELECT id, user_id, amount_cents FROM transactions"
                        " WHERE status = 'PENDING' AND settle_at_ms <= ? ORDER BY settle_at_ms, id");
    select.Bind(1, nowMs);
    std::vector<DueDeposit> due;
    while (select.Step()) {
        due.push_back({select.Int64(0), select.Text(1), select.Int64(2)});
    }
    return due;
}

}  // namespace

DepositSettler::DepositSettler(ServiceDb& db) : db(db) {}

// Destroying a thread that is still joinable would terminate the program, so the worker is joined
// first.
DepositSettler::~DepositSettler() { Stop(); }

void DepositSettler::Start() {
    // A second Start does nothing while a worker exists; after Stop it launches a new one.
    if (worker.joinable()) {
        return;
    }
    stopping = false;
    worker = std::thread([this] { Run(); });
}

void DepositSettler::Stop() {
    {
        // Setting the flag under the mutex prevents a lost wake-up between the worker's check and
        // its sleep.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void DepositSettler::Notify() {
    {
        std::lock_guard lock(mutex);
        // The flag remembers a call that comes while the worker is busy, so its next wait returns
        // at once.
        notified = true;
    }
    wake.notify_all();
}

int DepositSettler::SettleDue(std::int64_t nowMs) {
    std::lock_guard lock(db.Mutex());
    // The status change and the credit are committed together, so a deposit is not marked without
    // its balance change.
    ServiceDb::Transaction tx(db);
    int settled = 0;
    for (const DueDeposit& deposit : DueDeposits(db.Handle(), nowMs)) {
        SqlStatement mark(db.Handle(),
                          "UPDATE transactions SET status = 'SUCCESS', updated_ms = ? WHERE id = ? AND status = 'PENDING'");
        // The update changes a row only while it is still pending; any count other than 1 skips
        // the credit.
        if (mark.Bind(1, nowMs).Bind(2, deposit.id).Run() != 1) {
            continue;
        }
        SqlStatement credit(db.Handle(), "UPDATE users SET balance_cents = balance_cents + ? WHERE id = ?");
        credit.Bind(1, deposit.cents).Bind(2, deposit.userId).Run();
        ++settled;
    }
    tx.Commit();
    if (settled > 0) {
        SLog::Info("backend: credited " + std::to_string(settled) + " deposit(s)");
    }
    return settled;
}

void DepositSettler::Run() {
    // A cap on the wait keeps the loop honest if the wall clock jumps.
    constexpr std::int64_t kMaxWaitMs = 1000;
    while (true) {
        // An exception leaving the thread function would end the program, so a failure is logged
        // and tried again next round.
        try {
            SettleDue(TimeText::NowMs());
        } catch (const std::exception& error) {
            SLog::Error(std::string("backend: deposit settling failed: ") + error.what());
        }
        // If the lookup fails, this stays empty and the longest wait applies.
        std::optional<std::int64_t> next;
        try {
            next = NextDueMs();
        } catch (const std::exception&) {
        }
        // A deposit due in 300 ms gives a wait of 300, one due in 5000 ms gives 1000. An overdue
        // one gives a negative number, which is raised to 1 below.
        std::int64_t waitMs = next ? std::min(kMaxWaitMs, *next - TimeText::NowMs()) : kMaxWaitMs;
        std::unique_lock lock(mutex);
        wake.wait_for(lock, std::chrono::milliseconds(std::max<std::int64_t>(waitMs, 1)),
                      [this] { return stopping || notified; });
        if (stopping) {
            return;
        }
        notified = false;
    }
}

std::optional<std::int64_t> DepositSettler::NextDueMs() {
    std::lock_guard lock(db.Mutex());
    SqlStatement select(db.Handle(), "SELECT MIN(settle_at_ms) FROM transactions WHERE status = 'PENDING'");
    // MIN over no rows still returns one row holding NULL, so both checks are needed.
    if (!select.Step() || select.IsNull(0)) {
        return std::nullopt;
    }
    return select.Int64(0);
}

}  // namespace services
