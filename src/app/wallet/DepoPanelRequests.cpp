// The deposit panel's two backend calls: the receiving accounts and the deposit report.
#include <stdexcept>

#include "app/account/BackendCall.h"
#include "app/ui/WalletTexts.h"
#include "app/wallet/DepoPanel.h"
#include "net/json/JsonMapper.h"

namespace {
constexpr const char* accountsPath = "api/v1/user/main-balance-transactions/payment-method-details";
constexpr const char* depositPath = "api/v1/user/main-balance-transactions/deposit";
}  // namespace

engine::Task DepoPanel::DepositAccounts() {
    auto call = BackendCall::Fetch(accountsPath, net::ApiLogStyles::ReceivingAccounts);
    co_await call.Send(gameObject()->engine());
    bool applied = call.Succeeded() && call.Read([this](const std::string& body) { ApplyAccounts(body); });
    if (LoadingPanel && !Reporting()) LoadingPanel->SetActive(false);
    // A late answer shows at once, on an open confirmation panel too.
    ShowAccount();
    if (applied) {
        SetAccountsLoaded(true);
        co_return;
    }
    ShowPrompt(WalletTexts::ConnectionFailed);
}

// Entry i is the account of row i of kPaymentMethods (0 Kpay, 1 Wave); what was assigned
// before a short list stays.
void DepoPanel::ApplyAccounts(const std::string& body) {
    auto res = net::json::JsonMapper::ReadOrThrow<net::DepositRes>(std::string_view(body));
    if (!res.data) throw std::runtime_error("missing data");
    const auto& list = *res.data;
    for (std::size_t row = 0; row < accounts.size(); ++row) {
        if (row >= list.size()) throw std::runtime_error("only " + std::to_string(list.size()) + " receiving account(s)");
        accounts[row] = {list[row].paymentAdminName, list[row].paymentNumber};
    }
}

// The report goes out as one player action: MoneyRequests sends it with the action's key and
// finds out its outcome, and tells it here while the panel is shown.
engine::Task DepoPanel::DepositMoney(net::DepositReq reqData) {
    if (requests)
        requests->Begin(MoneyRequests::Kind::Deposit, depositPath, net::json::JsonMapper::Write(reqData),
                        net::ApiLogStyles::Deposit);
    co_return;
}
