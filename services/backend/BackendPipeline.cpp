/*
 * Carries a request to a finished response. Answer tries a planned fault, then the route; Refuse
 * starts from a status the transport chose. Both end in Finish, which gives bare errors a body,
 * journals and logs, so no path may return without it. Exceptions from handlers are turned into
 * envelopes in Route.
 */
#include "services/backend/BackendPipeline.h"

#include <charconv>

#include "services/backend/ApiError.h"
#include "services/backend/BackendContext.h"
#include "services/backend/Envelope.h"
#include "services/common/ServiceLog.h"

namespace services {
namespace {

// Reads leading digits only: "12abc" gives 12. Text without them, or a number too large for
// size_t, leaves the 0, since from_chars does not touch the value on failure.
std::size_t DeclaredLength(const HttpRequest& req) {
    std::string text = req.Header("Content-Length");
    std::size_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

JournalEntry EntryOf(const HttpRequest& req) {
    JournalEntry entry;
    entry.method = req.method;
    entry.path = req.path;
    entry.query = req.query;
    entry.authorization = req.HasHeader("Authorization");
    entry.bodyLength = req.body.size();
    if (entry.bodyLength == 0) {
        // A refused request's body is never read; its declared length still tells.
        entry.bodyLength = DeclaredLength(req);
    }
    entry.contentType = req.Header("Content-Type");
    return entry;
}

void AnswerException(const HttpRequest& req, HttpResponse& res, std::exception_ptr ep) {
    // Drops whatever the handler had written before it threw, so no half-built answer is mixed
    // with the envelope.
    res = HttpResponse();
    try {
        std::rethrow_exception(ep);
    } catch (const ApiError& error) {
        Envelope::SendFailure(res, error.Status(), error.Code(), error.what());
    } catch (const std::exception& error) {
        // The exception's text goes to the log only; the client gets a fixed message.
        SLog::Error("backend: " + SLog::Outside(req.method) + " " + SLog::Outside(req.path) + " failed: " + error.what());
        Envelope::SendFailure(res, 500, "INTERNAL_ERROR", "Internal server error");
    } catch (...) {
        Envelope::SendFailure(res, 500, "INTERNAL_ERROR", "Internal server error");
    }
}

bool IsKnownMethod(const std::string& method) {
    for (const char* known : {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
        if (method == known) return true;
    }
    return false;
}

}  // namespace

HttpResponse BackendPipeline::Answer(HttpRequest& req) {
    HttpResponse res;
    // An unknown method meets neither faults nor routes; its empty 400 gets a body in Finish.
    if (!IsKnownMethod(req.method)) {
        res.status = 400;
    } else if (!ctx.faults.Apply(req, res)) {
        Route(req, res);
    }
    Finish(req, res);
    return res;
}

HttpResponse BackendPipeline::Refuse(const HttpRequest& req, int status) {
    HttpResponse res;
    if (status == 413) {
        Envelope::SendFailure(res, 413, "PAYLOAD_TOO_LARGE",
                              "Request body above " + std::to_string(limits.maxBodyBytes) + " bytes");
    } else if (status == 431) {
        Envelope::SendFailure(res, 431, "HEADER_TOO_LARGE", "Request header too large");
    } else {
        // Other statuses carry no body yet; Finish adds the general one.
        res.status = status;
    }
    Finish(req, res);
    return res;
}

void BackendPipeline::Route(HttpRequest& req, HttpResponse& res) {
    try {
        if (!router.Dispatch(req, res)) {
            res.status = 404;
        }
    } catch (...) {
        AnswerException(req, res, std::current_exception());
    }
}

void BackendPipeline::Finish(const HttpRequest& req, HttpResponse& res) {
    // An error that already has a body keeps it. A bare 404 becomes NOT_FOUND, and a bare 400
    // becomes ERROR with the status unchanged.
    if (res.status >= 400 && res.body.empty()) {
        bool notFound = res.status == 404;
        Envelope::SendFailure(res, res.status, notFound ? "NOT_FOUND" : "ERROR", notFound ? "Not found" : "Request failed");
    }
    // Only the dev controls can read the journal back; without them it would be dead weight
    // on every request.
    if (ctx.options.devControls && req.path.rfind("/dev/", 0) != 0) {
        // Requests under /dev/ are left out, so reading the journal does not add to it.
        ctx.journal.Add(EntryOf(req));
    }
    // The path only: queries and headers stay out of the log.
    if (!SLog::Quiet()) {
        SLog::Info(SLog::Outside(req.method) + " " + SLog::Outside(req.path) + " " + std::to_string(res.status));
    }
}

}  // namespace services
