#pragma once
// Receiving accounts, deposit reports, withdrawals and the transaction page.
#include <httplib.h>

namespace services {

class BackendContext;

class WalletRoutes {
public:
    static void Add(httplib::Server& server, BackendContext& ctx);
};

}  // namespace services
