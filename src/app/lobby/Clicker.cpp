/*
 * On a tap, records the tile's product and game type in the engine-wide GlobalValueManager, then
 * shows the games panel, found by name under the visible canvas. The values are written before the
 * panel is activated, so code that runs on activation already finds this tile's choice.
 */
#include "app/lobby/Clicker.h"

#include "app/shell/GlobalValueManager.h"

namespace {

// Looks one level down and accepts hidden children, since the panel may be inactive when the tile
// is tapped.
engine::GameObject* DirectChild(engine::GameObject& parent, std::string_view name) {
    for (auto& k : parent.children())
        if (k->name == name && !k->IsDestroyed()) return k.get();
    return nullptr;
}

engine::GameObject* ShownCanvas(engine::Engine& engine) {
    for (auto* o : engine.AllObjects())
        if (o->name == "Canvas" && o->activeInHierarchy() && !o->IsDestroyed()) return o;
    return nullptr;
}

}  // namespace

void Clicker::Start() {
    if (button) Keep(button->onClick.AddListener([this] { OnButtonClick(); }));
}

void Clicker::OnButtonClick() {
    auto& shared = gameObject()->engine().Get<GlobalValueManager>();
    shared.product_id = product_id;
    shared.gameType = gameType;
    engine::GameObject* canvas = ShownCanvas(gameObject()->engine());
    engine::GameObject* items = canvas ? DirectChild(*canvas, "SlotItems") : nullptr;
    engine::GameObject* panel = items ? DirectChild(*items, "OthersGamePanel") : nullptr;
    // Showing a shown panel does nothing: its list does not reload.
    if (panel) panel->SetActive(true);
}
