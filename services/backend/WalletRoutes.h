#pragma once
// Receiving accounts, deposit reports, withdrawals and the transaction page.
#include "services/backend/HttpRouter.h"

namespace services {

class BackendContext;

class WalletRoutes {
public:
    static void Add(HttpRouter& server, BackendContext& ctx);
};

}  // namespace services
