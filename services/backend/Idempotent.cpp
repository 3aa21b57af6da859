/*
 * Runs a request's work and ties its answer to the idempotency key. Book holds the database's
 * mutex and one transaction around lookup, move and record. Answer locks for the lookup and again
 * for the record, with the handler running unlocked in between, so two repeats at once may both
 * run it yet both send the answer stored first. With a key, an ApiError from the work becomes a
 * stored answer; without one it passes on to the caller.
 */
#include "services/backend/Idempotent.h"

#include "services/backend/ApiError.h"
#include "services/backend/BackendContext.h"
#include "services/backend/Envelope.h"
#include "services/backend/IdempotencyStore.h"
#include "services/backend/TimeText.h"
#include "services/common/ServiceDb.h"

namespace services {
namespace {

void Send(HttpResponse& res, const StoredAnswer& answer) {
    res.status = answer.status;
    res.SetContent(answer.body, "application/json");
}

StoredAnswer Refusal(const ApiError& error) {
    return {error.Status(), Envelope::Text(Envelope::Failure(error.Code(), error.what()))};
}

}  // namespace

void Idempotent::Book(BackendContext& ctx, const HttpRequest& req, HttpResponse& res, const Account& account,
                      const std::function<nlohmann::ordered_json()>& move) {
    std::optional<IdempotentRequest> key = IdempotencyStore::Of(req, account);
    StoredAnswer answer;
    {
        std::lock_guard lock(ctx.db.Mutex());
        ServiceDb::Transaction tx(ctx.db);
        if (!key) {
            answer.body = Envelope::Text(Envelope::Ok(move()));
            tx.Commit();
            return Send(res, answer);
        }
        // A repeat leaves without Commit, since it has booked nothing.
        if (std::optional<StoredAnswer> first = ctx.keys.Find(*key)) return Send(res, *first);
        // The savepoint lets a refused move be undone while the transaction stays open, so the
        // refusal can still be recorded. An exception of another type leaves before Record, and no
        // answer is stored for the key.
        ctx.db.Exec("SAVEPOINT booking");
        try {
            answer.body = Envelope::Text(Envelope::Ok(move()));
        } catch (const ApiError& refused) {
            ctx.db.Exec("ROLLBACK TO booking");
            answer = Refusal(refused);
        }
        // Rolling back to a savepoint does not remove it, so the release is needed on both paths.
        ctx.db.Exec("RELEASE booking");
        ctx.keys.Record(*key, answer, TimeText::NowMs());
        tx.Commit();
    }
    Send(res, answer);
}

void Idempotent::Answer(BackendContext& ctx, const HttpRequest& req, HttpResponse& res, const Account& account,
                        const std::function<void(HttpResponse&)>& handler) {
    std::optional<IdempotentRequest> key = IdempotencyStore::Of(req, account);
    if (!key) return handler(res);
    {
        std::lock_guard lock(ctx.db.Mutex());
        if (std::optional<StoredAnswer> first = ctx.keys.Find(*key)) return Send(res, *first);
    }
    StoredAnswer fresh;
    try {
        HttpResponse answered;
        handler(answered);
        // Status and body are all that is kept: headers set by the handler are dropped, and Send
        // answers as JSON.
        fresh = {answered.status, answered.body};
    } catch (const ApiError& refused) {
        fresh = Refusal(refused);
    }
    std::optional<StoredAnswer> kept;
    {
        std::lock_guard lock(ctx.db.Mutex());
        ServiceDb::Transaction tx(ctx.db);
        ctx.keys.Record(*key, fresh, TimeText::NowMs());
        // Read back because Record leaves an earlier row alone: if two launches signed A and B and
        // A was stored first, both callers get A.
        kept = ctx.keys.Find(*key);
        tx.Commit();
    }
    Send(res, kept ? *kept : fresh);
}

}  // namespace services
