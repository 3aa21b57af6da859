// The deposit panel's two backend calls: the receiving accounts and the deposit report.
#include <stdexcept>

#include "app/account/BackendHttp.h"
#include "app/lobby/APIManager.h"
#include "app/menu/UserMenu.h"
#include "app/shell/GlobalValueManager.h"
#include "app/wallet/DepoPanel.h"
#include "app/wallet/WalletTexts.h"
#include "net/api/ApiCall.h"
#include "net/api/ApiLog.h"
#include "net/api/ApiRequests.h"
#include "net/json/JsonMapper.h"

namespace {
constexpr const char* accountsPath = "api/v1/user/main-balance-transactions/payment-method-details";
constexpr const char* depositPath = "api/v1/user/main-balance-transactions/deposit";
}  // namespace

// Success returns early from inside the try. A failed call and an unreadable answer both fall
// through to the end, where the loading panel is hidden and the same prompt is shown.
engine::Task DepoPanel::DepositAccounts() {
    auto http = BackendHttp::For(gameObject()->engine());
    auto requestSpec = net::AuthorisedFetch(net::ApiUrl(GlobalValueManager::apiUrl, accountsPath), APIManager::Token);
    net::ApiAnswer answer;
    // The request and the answer are locals of this routine, so they stay alive while it is
    // suspended here.
    co_await net::SendApiRequest(*http, requestSpec, net::ApiLogStyles::ReceivingAccounts, answer);
    if (answer.succeeded) {
        try {
            ApplyAccounts(answer.body);
            if (LoadingPanel) LoadingPanel->SetActive(false);
            co_return;
        } catch (const std::exception& e) {
            // Catching here keeps a bad body from ending the routine with an exception, which
            // would leave the loading panel up.
            net::LogApiParseFailure(net::ApiLogStyles::ReceivingAccounts, requestSpec, e.what());
        }
    }
    if (LoadingPanel) LoadingPanel->SetActive(false);
    ShowPrompt(WalletTexts::ConnectionFailed);
}

// Entry 0 is Kpay's account, entry 1 Wave's; what was assigned before a short list stays.
void DepoPanel::ApplyAccounts(const std::string& body) {
    auto res = net::json::JsonMapper::ReadOrThrow<net::DepositRes>(std::string_view(body));
    if (!res.data) throw std::runtime_error("missing data");
    const auto& list = *res.data;
    if (list.empty()) throw std::runtime_error("no receiving accounts");
    // Stored before the length check below: a list with one entry updates Kpay, then throws, so
    // the prompt appears and Wave keeps its earlier values.
    KpayName = list[0].paymentAdminName;
    KpayNumber = list[0].paymentNumber;
    if (list.size() < 2) throw std::runtime_error("only one receiving account");
    WaveName = list[1].paymentAdminName;
    WaveNumber = list[1].paymentNumber;
}

// Takes the request by value, so the routine owns its data after the starting method has returned.
engine::Task DepoPanel::DepositMoney(net::DepositReq reqData) {
    auto http = BackendHttp::For(gameObject()->engine());
    std::string body = net::json::JsonMapper::Write(reqData);
    auto requestSpec =
        net::AuthorisedPost(net::ApiUrl(GlobalValueManager::apiUrl, depositPath), APIManager::Token, std::move(body));
    net::ApiAnswer answer;
    co_await net::SendApiRequest(*http, requestSpec, net::ApiLogStyles::Deposit, answer);
    // Done before the outcome is examined, so the button works again after a failure as well as
    // after a success.
    SetReporting(false);
    if (LoadingPanel) LoadingPanel->SetActive(false);
    if (!answer.succeeded) {
        // The confirmation panel stays open with what the player typed.
        ShowPrompt(WalletTexts::DepositFailed);
        co_return;
    }
    // Started on Um and not on this component, so disabling this panel does not by itself stop
    // that closing animation.
    if (Um) Um->StartRoutine(Um->AnimateClose(Um->DepositSettingObject2, Um->DepsoitSettingPanel2));
    ShowPrompt(WalletTexts::DepositSucceeded);
}
