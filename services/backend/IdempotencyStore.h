#pragma once
// Idempotency keys of the requests that move money or sign a session. A key is stored with
// its account, a digest of the request and the first answer, in the same transaction as the
// booking, so a repeat of the request (a lost answer, a time-out, a retry) gets that answer
// again and books nothing; the same key with another request is refused (422). Keys are kept
// at least a day; older ones are removed in the background.
#include <cstdint>
#include <optional>
#include <string>

#include "services/backend/AccountStore.h"
#include "services/backend/HttpRequest.h"

namespace services {

class ServiceDb;

struct IdempotentRequest {
    std::string key;
    std::string accountId;
    std::string digest;  // hex SHA-256 of method, path and the body's JSON value
};

struct StoredAnswer {
    int status = 200;
    std::string body;
};

class IdempotencyStore {
public:
    static constexpr const char* kHeader = "Idempotency-Key";
    static constexpr std::int64_t kKeepMs = 25LL * 60 * 60 * 1000;
    static constexpr std::size_t kMaxKeyChars = 128;

    explicit IdempotencyStore(ServiceDb& db);

    // The request's key with its digest; none when the request carries no key. A key that is
    // empty, too long or holds anything but printable ASCII is refused (400).
    static std::optional<IdempotentRequest> Of(const HttpRequest& req, const Account& account);

    // Both under the database's mutex, inside the transaction of the booking.
    // The first answer to this key; none for a new key. Throws ApiError 422 when the key was
    // used by another account or with another request.
    std::optional<StoredAnswer> Find(const IdempotentRequest& request);
    // Keeps the answer; a key already stored is left as it is.
    void Record(const IdempotentRequest& request, const StoredAnswer& answer, std::int64_t nowMs);

    // Removes the keys stored before nowMs - kKeepMs; returns how many. Takes the mutex itself.
    int Purge(std::int64_t nowMs);

private:
    ServiceDb& db;
};

}  // namespace services
