/*
 * Fills the history panel when it is enabled and empties it when it is disabled. OnEnable starts
 * GetTransaction, which waits for the answer, parses it and hands the list to BuildRows; that
 * clones the template once per transaction and has FillRow write the cells. Errors in parsing or
 * row building are thrown up to GetTransaction, which logs them and shows the prompt. BuildRows
 * adds rows without clearing old ones, so it relies on OnDisable having emptied the container.
 */
#include "app/wallet/Transactions.h"

#include <stdexcept>

#include "app/account/BackendHttp.h"
#include "app/account/BalanceText.h"
#include "app/account/Login.h"
#include "app/lobby/APIManager.h"
#include "app/shell/GlobalValueManager.h"
#include "app/wallet/PopupAnimation.h"
#include "app/wallet/WalletTexts.h"
#include "net/api/ApiCall.h"
#include "net/api/ApiLog.h"
#include "net/api/ApiRequests.h"
#include "net/json/JsonMapper.h"
#include "text/BurmeseText.h"

namespace {

constexpr const char* historyPath = "api/v1/user/main-balance-transactions";

// Looks the label up by object name below the row, so the names passed by FillRow must match those
// in the row template. A missing object and an object without a Text both throw.
void SetCell(engine::GameObject& row, const char* name, std::string text) {
    engine::GameObject* cell = row.FindDescendant(name);
    auto* label = cell ? cell->GetComponent<engine::Text>() : nullptr;
    if (!label) throw std::runtime_error(std::string("row has no ") + name + " label");
    label->text = std::move(text);
}

}  // namespace

void Transactions::OnEnable() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    StartRoutine(GetTransaction());
    if (lg) StartRoutine(lg->UserData());
}

void Transactions::OnDisable() {
    if (TransactionContent)
        for (const auto& row : TransactionContent->children()) gameObject()->engine().Destroy(row.get());
    // The fetch routine stops with the panel and can no longer hide the indicator itself.
    if (LoadingPanel) LoadingPanel->SetActive(false);
    if (PromptPanel) PromptPanel->SetActive(false);
}

// Without this, a copied panel would keep pointing at the objects of the panel it was copied from,
// and would build its rows there.
void Transactions::OnCloned(const engine::CloneMap& map) {
    HistoryObject = map.Map(HistoryObject);
    TransactionContent = map.Map(TransactionContent);
    LoadingPanel = map.Map(LoadingPanel);
    PromptPanel = map.Map(PromptPanel);
}

engine::Task Transactions::GetTransaction() {
    auto http = BackendHttp::For(gameObject()->engine());
    auto requestSpec = net::AuthorisedFetch(net::ApiUrl(GlobalValueManager::apiUrl, historyPath), APIManager::Token);
    net::ApiAnswer answer;
    co_await net::SendApiRequest(*http, requestSpec, net::ApiLogStyles::Transactions, answer);
    if (!answer.succeeded) {
        ShowFailure();
        co_return;
    }
    try {
        auto res = net::json::JsonMapper::ReadOrThrow<net::TransactionRes>(std::string_view(answer.body));
        // Absent data or content counts as a failure. A content list that is present but empty is
        // a valid answer: no rows and no prompt.
        if (!res.data || !res.data->content) throw std::runtime_error("missing data.content");
        BuildRows(*res.data->content);
    } catch (const std::exception& e) {
        net::LogApiParseFailure(net::ApiLogStyles::Transactions, requestSpec, e.what());
        ShowFailure();
        co_return;
    }
    if (LoadingPanel) LoadingPanel->SetActive(false);
}

void Transactions::BuildRows(const std::vector<net::TransactionContent>& content) {
    if (!HistoryObject || !TransactionContent) throw std::runtime_error("no row template or container");
    auto& eng = gameObject()->engine();
    // A template 60 high with spacing 8 gives a pitch of 68: three rows sit at 0, 68 and 136, and
    // the container ends up 204 high.
    const float pitch = HistoryObject->rect.size.y + rowSpacing;
    int n = 1;
    for (const auto& item : content) {
        engine::GameObject* row = eng.Instantiate(*HistoryObject, TransactionContent);
        // The copy is activated explicitly, so the template itself can stay hidden.
        row->SetActive(true);
        row->rect.position.y = pitch * static_cast<float>(n - 1);
        // The container is as tall as its rows, so a scroll view knows how far it goes.
        TransactionContent->rect.size.y = pitch * static_cast<float>(n);
        FillRow(*row, n, item);
        ++n;
    }
}

void Transactions::FillRow(engine::GameObject& row, int number, const net::TransactionContent& item) {
    SetCell(row, "No", std::to_string(number));
    SetCell(row, "Amount", BalanceText(item.amount));
    SetCell(row, "Date", item.createdAt.ToDisplayText());
    SetCell(row, "Bank", item.paymentName);
    SetCell(row, "Type", item.transactionType);
    SetCell(row, "Status", item.status);
}

// The indicator is hidden first, so that happens even when no prompt panel is assigned.
void Transactions::ShowFailure() {
    if (LoadingPanel) LoadingPanel->SetActive(false);
    if (!PromptPanel) return;
    if (PromptPanelText) PromptPanelText->text = BurmeseText::DisplayForm(WalletTexts::ConnectionFailed);
    // Starts from 0 so the prompt is not seen at an old scale when AnimatePopUp activates it.
    PromptPanel->rect.SetUniformScale(0);
    StartRoutine(AnimatePopUp(PromptPanel, PromptPanel));
}

engine::Task Transactions::AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj) {
    engine::Ref prompt(obj);
    if (openobj) openobj->SetActive(true);
    co_await PopupAnimation::ScaleIn(prompt, animationDuration);
    co_await engine::WaitForSeconds(1.5);
    // Closing runs as a separate routine on this component, so disabling the panel stops it too.
    StartRoutine(AnimateClose(obj, obj));
}

engine::Task Transactions::AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    engine::Ref prompt(animateobj);
    engine::Ref closed(closeobject);
    co_await PopupAnimation::ScaleOut(prompt, animationDuration);
    // The object may have been destroyed during the animation, in which case there is nothing left
    // to hide.
    if (engine::GameObject* o = closed.get()) o->SetActive(false);
    if (PromptPanelText) PromptPanelText->text.clear();
}
