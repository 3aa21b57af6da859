#pragma once
// GET api/v1/user/spins?size=N&before=ID: the calling player's own spins, newest first, a
// page at a time by key (the bearer token names the player; nobody else's spins are read).
#include "services/backend/HttpRouter.h"

namespace services {

class BackendContext;

class SpinHistoryRoutes {
public:
    static void Add(HttpRouter& server, BackendContext& ctx);
};

}  // namespace services
