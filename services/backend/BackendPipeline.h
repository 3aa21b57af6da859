#pragma once
// What happens to every request between reading and writing it: a planned fault first (dev
// controls), then the route, refusals as error envelopes, the request journal and one log line.
// Runs on the server's threads; everything it touches is safe to share between them.
#include "services/backend/BackendLimits.h"
#include "services/backend/HttpRequest.h"
#include "services/backend/HttpResponse.h"
#include "services/backend/HttpRouter.h"

namespace services {

class BackendContext;

class BackendPipeline {
public:
    BackendPipeline(BackendContext& ctx, const BackendLimits& limits) : ctx(ctx), limits(limits) {}

    HttpRouter& Router() { return router; }
    const BackendLimits& Limits() const { return limits; }

    // The answer to a request read in full.
    HttpResponse Answer(HttpRequest& req);
    // The answer to a request refused by the transport before it was read in full (413, 400,
    // 431), journaled and logged like any other.
    HttpResponse Refuse(const HttpRequest& req, int status);

private:
    void Route(HttpRequest& req, HttpResponse& res);
    void Finish(const HttpRequest& req, HttpResponse& res);

    BackendContext& ctx;
    const BackendLimits& limits;
    HttpRouter router;
};

}  // namespace services
