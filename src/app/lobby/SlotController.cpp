/*
 * Switches provider buttons on according to one fetched page of products. OnEnable hides all
 * buttons and starts UserContact, which passes each product of the answer to Activate. Activate
 * only ever shows buttons, so hiding has to come first, and a failed call or unreadable body shows
 * none.
 */
#include "app/lobby/SlotController.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/account/BackendCall.h"
#include "engine/AsciiText.h"
#include "engine/Log.h"
#include "net/json/JsonMapper.h"

namespace {

constexpr const char* productsPath = "api/v1/user/operators/products?page=0&size=30&gameTypeId=&productName=";

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

void Show(engine::GameObject* button, const char* line) {
    if (button) button->SetActive(true);
    engine::Log::Info(line);
}

}  // namespace

void SlotController::OnEnable() {
    HideAll();
    StartRoutine(UserContact());
}

void SlotController::OnCloned(const engine::CloneMap& map) {
    // Goes through the addresses of the members, so that the members themselves are set to the
    // mapped objects and not just copies of the pointers.
    for (engine::GameObject** b : {&PP, &Live22, &Pg, &Jili, &JDB, &Fishing}) *b = map.Map(*b);
}

void SlotController::HideAll() {
    for (engine::GameObject* b : {PP, Live22, Pg, Jili, JDB, Fishing})
        if (b) b->SetActive(false);
}

// The tests don't exclude each other: a provider "PG Fishing" shows both Pg and Fishing. Lowering
// the case first lets the lower-case parts match any ASCII spelling.
void SlotController::Activate(const net::SlotGameContent& item) {
    std::string p = engine::ToLowerAscii(item.provider), g = engine::ToLowerAscii(item.gameType);
    if (Contains(p, "live22")) Show(Live22, "✅ Activated Live22");
    if (Contains(p, "pg")) Show(Pg, "✅ Activated PG Soft");
    if (Contains(p, "jdb")) Show(JDB, "✅ Activated JDB");
    if (Contains(p, "jili")) Show(Jili, "✅ Activated JILI");
    if (Contains(p, "pragmatic")) Show(PP, "✅ Activated PragmaticPlay");
    // The game type must be the whole word, while the provider only has to contain it.
    if (g == "fishing" || Contains(p, "fishing")) Show(Fishing, "✅ Activated Fishing");
}

engine::Task SlotController::UserContact() {
    auto call = BackendCall::Fetch(productsPath, net::ApiLogStyles::ProviderButtons, {{"Content-Type", "application/json"}});
    co_await call.Send(gameObject()->engine());
    if (!call.Succeeded()) co_return;
    net::SlotGameRes res;
    std::string reason;
    if (!net::json::JsonMapper::Read(call.Body(), res, reason)) {
        call.LogParseFailure(reason);
        co_return;
    }
    if (!res.data) {
        call.LogParseFailure("missing data");
        co_return;
    }
    for (const auto& item : res.data->content) Activate(item);
}
