#include "services/backend/BackendContext.h"

#include "services/backend/ApiError.h"
#include "services/backend/Credentials.h"

namespace services {

BackendContext::BackendContext(ServiceDb& db, const ServicesOptions& options)
    : db(db),
      options(options),
      accounts(db, options.demoBalanceCents),
      infos(db),
      catalogue(db, baseUrl),
      settler(db),
      wallet(db, settler, options.depositDelaySeconds) {}

Account BackendContext::RequireAccount(const httplib::Request& req) {
    std::string token = Credentials::BearerToken(req.get_header_value("Authorization"));
    std::optional<Account> account = accounts.FindByToken(token);
    if (!account) {
        throw ApiError::Unauthorized();
    }
    return *account;
}

}  // namespace services
