#pragma once
// What every route of the backend shares: the stores, the options and the server's own
// address (for picture and game-page links).
#include <string>

#include "services/CasinoServices.h"
#include "services/backend/AccountStore.h"
#include "services/backend/Catalogue.h"
#include "services/backend/DepositSettler.h"
#include "services/backend/FaultPlan.h"
#include "services/backend/HttpRequest.h"
#include "services/backend/IdempotencyStore.h"
#include "services/backend/InfoStore.h"
#include "services/backend/PictureMaker.h"
#include "services/backend/RegistrationLimiter.h"
#include "services/backend/RequestJournal.h"
#include "services/backend/Wallet.h"

namespace services {

class BackendContext {
public:
    BackendContext(ServiceDb& db, const ServicesOptions& options);

    // The caller's account from its bearer token; throws ApiError 401 otherwise.
    Account RequireAccount(const HttpRequest& req);

    ServiceDb& db;
    const ServicesOptions& options;
    std::string baseUrl;  // "http://127.0.0.1:PORT/", set once the port is bound
    AccountStore accounts;
    InfoStore infos;
    Catalogue catalogue;
    PictureMaker pictures;
    DepositSettler settler;
    Wallet wallet;
    IdempotencyStore keys;
    RequestJournal journal;
    FaultPlan faults;
    RegistrationLimiter registrations;
};

}  // namespace services
