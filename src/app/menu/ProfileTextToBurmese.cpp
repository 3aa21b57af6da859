#include "app/menu/ProfileTextToBurmese.h"

#include "app/ui/WalletTexts.h"
#include "engine/SettingsStore.h"
#include "text/BurmeseText.h"

// Objects are created hidden and first shown together, so both steps happen here.
void ProfileTextToBurmese::Awake() {
    if (NameSub) NameSub->text = BurmeseText::DisplayForm(WalletTexts::Name);
    auto& store = gameObject()->engine().settings();
    if (Amount) Amount->text = store.GetString("UserBalance", "0");
    if (Name) Name->text = store.GetString("UserName", "Error");
    if (Id) Id->text = store.GetString("UserId", "****");
}
