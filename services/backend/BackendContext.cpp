/*
 * Builds the shared stores over one database and turns a bearer token into an account.
 */
#include "services/backend/BackendContext.h"

#include "services/backend/ApiError.h"
#include "services/backend/Credentials.h"

namespace services {

// Members are built in the header's order, not this list's: settler must stay declared before
// wallet, which receives it.
BackendContext::BackendContext(ServiceDb& db, const ServicesOptions& options)
    : db(db),
      options(options),
      accounts(db, options.demoBalanceCents),
      infos(db),
      catalogue(db, baseUrl),
      settler(db),
      wallet(db, settler, options.depositDelaySeconds),
      keys(db),
      registrations(options.backendLimits.registrationsPerMinute, db) {}

Account BackendContext::RequireAccount(const HttpRequest& req) {
    std::string token = Credentials::BearerToken(req.Header("Authorization"));
    // An empty token finds nothing, so it gets the same 401.
    std::optional<Account> account = accounts.FindByToken(token);
    if (!account) {
        throw ApiError::Unauthorized();
    }
    return *account;
}

}  // namespace services
