#pragma once
// The lobby's provider buttons: each shown only when the backend offers that provider.
// Each time the row is shown the buttons are hidden and the products are fetched again.
#include <string>

#include "engine/Engine.h"
#include "net/records/CatalogueRecords.h"

class SlotController : public engine::ComponentOf<SlotController> {
public:
    engine::GameObject* PP = nullptr;
    engine::GameObject* Live22 = nullptr;
    engine::GameObject* Pg = nullptr;
    engine::GameObject* Jili = nullptr;
    engine::GameObject* JDB = nullptr;
    engine::GameObject* Fishing = nullptr;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;
    engine::Task UserContact();

    // Shows the buttons that one product's provider and game-type texts call for.
    void Activate(const net::SlotGameContent& item);

private:
    void HideAll();
};
