// The withdrawal request routine of the withdrawal panel.
#include "app/wallet/WithdrawlBurmese.h"
#include "net/json/JsonMapper.h"

namespace {
// Relative path; ApiUrl joins it to GlobalValueManager::apiUrl when the request is built.
constexpr const char* withdrawPath = "api/v1/user/main-balance-transactions/withdraw";
}

// The request goes out as one player action: MoneyRequests sends it with the action's key,
// finds out its outcome, refreshes the balance and tells the outcome here while the panel is
// shown.
engine::Task WithdrawlBurmese::WithdrawMoney(net::WithdrawlReq reqData) {
    if (requests)
        requests->Begin(MoneyRequests::Kind::Withdrawal, withdrawPath, net::json::JsonMapper::Write(reqData),
                        net::ApiLogStyles::Withdrawal);
    co_return;
}
