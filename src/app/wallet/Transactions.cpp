#include "app/wallet/Transactions.h"

#include <stdexcept>

#include "app/account/BackendCall.h"
#include "app/account/BalanceText.h"
#include "app/account/Login.h"
#include "app/ui/WalletTexts.h"
#include "app/wallet/LocalTime.h"
#include "app/wallet/PromptPopup.h"
#include "net/json/JsonMapper.h"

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
    auto call = BackendCall::Fetch(historyPath, net::ApiLogStyles::Transactions);
    co_await call.Send(gameObject()->engine());
    bool built = call.Succeeded() && call.Read([this](const std::string& body) {
        auto res = net::json::JsonMapper::ReadOrThrow<net::TransactionRes>(std::string_view(body));
        if (!res.data || !res.data->content) throw std::runtime_error("missing data.content");
        BuildRows(*res.data->content);
    });
    if (!built) {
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
    SetCell(row, "Date", LocalTimeText(item.createdAt));
    SetCell(row, "Bank", item.paymentName);
    SetCell(row, "Type", item.transactionType);
    SetCell(row, "Status", item.status);
}

void Transactions::ShowFailure() {
    if (LoadingPanel) LoadingPanel->SetActive(false);
    if (!PromptPanel) return;
    PromptPopup::Prepare(PromptPanel, PromptPanelText, WalletTexts::ConnectionFailed);
    StartRoutine(AnimatePopUp(PromptPanel, PromptPanel));
}

engine::Task Transactions::AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj) {
    return PromptPopup::Open(obj, openobj, animationDuration, [this, obj] { StartRoutine(AnimateClose(obj, obj)); });
}

engine::Task Transactions::AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    return PromptPopup::Close(animateobj, closeobject, PromptPanelText, animationDuration);
}
