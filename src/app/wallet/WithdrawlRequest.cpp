// The withdrawal request routine of the withdrawal panel.
#include "app/account/BackendHttp.h"
#include "app/account/Login.h"
#include "app/lobby/APIManager.h"
#include "app/shell/GlobalValueManager.h"
#include "app/wallet/WalletTexts.h"
#include "app/wallet/WithdrawlBurmese.h"
#include "net/api/ApiCall.h"
#include "net/api/ApiRequests.h"
#include "net/json/JsonMapper.h"

namespace {
// Relative path; ApiUrl joins it to GlobalValueManager::apiUrl when the request is built.
constexpr const char* withdrawPath = "api/v1/user/main-balance-transactions/withdraw";
}

// Coroutine: it suspends while the request is out and resumes with the outcome in answer. reqData
// is taken by value, so the frame holds its own copy across the suspension.
engine::Task WithdrawlBurmese::WithdrawMoney(net::WithdrawlReq reqData) {
    auto http = BackendHttp::For(gameObject()->engine());
    std::string body = net::json::JsonMapper::Write(reqData);
    auto requestSpec =
        net::AuthorisedPost(net::ApiUrl(GlobalValueManager::apiUrl, withdrawPath), APIManager::Token, std::move(body));
    net::ApiAnswer answer;
    co_await net::SendApiRequest(*http, requestSpec, net::ApiLogStyles::Withdrawal, answer);
    // Cleared before the outcome is looked at, so the failure path and the success path both leave
    // it off.
    SetRequesting(false);
    if (!answer.succeeded) {
        if (LoadingPanel) LoadingPanel->SetActive(false);
        // The panel stays open with the amount as typed.
        ShowPrompt(WalletTexts::WithdrawalFailed);
        co_return;
    }
    // Started but not awaited: the loading panel goes and the prompt appears without waiting for
    // the user data.
    if (lg) StartRoutine(lg->UserData());
    if (LoadingPanel) LoadingPanel->SetActive(false);
    ShowPrompt(WalletTexts::WithdrawalSucceeded, true);
}
