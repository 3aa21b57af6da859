#pragma once
// Receiving accounts, deposit reports, withdrawals and the transaction history. Deposits wait
// as PENDING until the settler credits them; withdrawals are debited at once or refused.
#include <cstdint>
#include <optional>
#include <nlohmann/json.hpp>

#include "services/backend/AccountStore.h"

namespace services {

class ServiceDb;
class DepositSettler;

// One page of the history, newest first: the `size` transactions older than `before` (an id
// the page before ended on), or the newest when it is absent.
struct HistoryPage {
    std::optional<std::int64_t> before;
    std::int64_t size = 50;
};

class Wallet {
public:
    Wallet(ServiceDb& db, DepositSettler& settler, double depositDelaySeconds);

    nlohmann::ordered_json PaymentMethods();
    // Both book under the database's mutex inside the caller's open transaction (the one that
    // also stores the request's idempotency key), take the request body and throw ApiError on
    // bad input. They return the booked transaction.
    nlohmann::ordered_json Deposit(const Account& account, const nlohmann::json& body);
    nlohmann::ordered_json Withdraw(const Account& account, const nlohmann::json& body);
    // After a deposit's transaction committed: the settler may have a new due time.
    void DepositBooked();
    // The account's transactions, newest first, paged by key: a page costs the same at any
    // depth and for any number of rows, and is read on a reader connection, so it never
    // waits for (or holds up) a writer. `nextBefore` names the next page, null after the last.
    nlohmann::ordered_json Transactions(const Account& account, const HistoryPage& page);

private:
    void RequirePaymentMethod(std::int64_t id);
    // Exactly six digits (400 otherwise).
    static void RequireTransactionCode(const nlohmann::json& body);
    // The same transaction code and account reported again within a short window.
    void RefuseRepeatedReport(const Account& account, const nlohmann::json& body, std::int64_t nowMs);
    std::int64_t Insert(const Account& account, const char* type, const nlohmann::json& body,
                        std::int64_t cents, std::int64_t methodId, const char* status, std::int64_t nowMs);
    nlohmann::ordered_json Record(std::int64_t id);

    ServiceDb& db;
    DepositSettler& settler;
    std::int64_t depositDelayMs;
};

}  // namespace services
