#pragma once
// The transaction history: fetched afresh each time the panel is shown, one row per
// transaction in the order received, thrown away when the panel is hidden.
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "net/records/WalletRecords.h"

class Login;

class Transactions : public engine::ComponentOf<Transactions> {
public:
    engine::GameObject* HistoryObject = nullptr;
    engine::GameObject* TransactionContent = nullptr;
    engine::GameObject* LoadingPanel = nullptr;
    engine::Text* Amount = nullptr;  // balance display, not written here
    Login* lg = nullptr;
    // A failed or unreadable answer says so instead of leaving the indicator spinning.
    engine::GameObject* PromptPanel = nullptr;
    engine::Text* PromptPanelText = nullptr;
    float animationDuration = 0.3f;
    float rowSpacing = 8;

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    engine::Task GetTransaction();
    engine::Task AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj);
    engine::Task AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject);

    // One row from one transaction; throws when the row lacks one of its named cells.
    static void FillRow(engine::GameObject& row, int number, const net::TransactionContent& item);
    // Creates the rows under the container, numbered from 1, stacked top-down.
    void BuildRows(const std::vector<net::TransactionContent>& content);

private:
    void ShowFailure();
};
