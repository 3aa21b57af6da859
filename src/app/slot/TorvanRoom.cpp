/*
 * Runs the slot launch each time the screen is enabled: OnEnable starts LaunchGame as a routine,
 * which posts the fixed request and passes a successful body to StoreLaunch. The connecting panel
 * goes only once StoreLaunch returns true. Update polls the back key separately, so the user can
 * leave while the call is pending.
 */
#include "app/slot/TorvanRoom.h"

#include <memory>

#include "app/account/BackendCall.h"
#include "app/reels/SlotUi.h"
#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "net/api/IdempotencyKey.h"
#include "net/json/JsonMapper.h"

namespace {
constexpr const char* launchPath = "api/v1/user/operators/aos/launch-game";
}

net::AosGameReq TorvanRoom::SlotLaunchRequest() {
    net::AosGameReq req;
    req.gameCode = "african-torvan";
    req.gameType = "SLOT";
    req.productCode = 22;
    req.platform = "WEB";
    return req;
}

void TorvanRoom::OnEnable() { StartRoutine(LaunchGame(SlotLaunchRequest())); }

void TorvanRoom::Update() {
    if (gameObject()->engine().input().BackPressed()) MainMenu();
}

void TorvanRoom::Torvan() { gameObject()->engine().LoadScene("Torvan"); }

void TorvanRoom::MainMenu() { gameObject()->engine().LoadScene("MainMenu"); }

// A reference would dangle after the first suspension, since OnEnable passes a temporary; the
// by-value parameter lives in the coroutine frame.
engine::Task TorvanRoom::LaunchGame(net::AosGameReq reqData) {
    slotui::SetShown(Connectingpanel, true);
    // The launch signs a session: one entry into the room choice, one key.
    auto call = BackendCall::Post(launchPath, net::json::JsonMapper::Write(reqData), net::ApiLogStyles::SignedSlotLaunch);
    call.WithIdempotencyKey(net::NewIdempotencyKey());
    co_await call.Send(gameObject()->engine());
    if (call.Succeeded()) {
        std::string reason;
        if (StoreLaunch(call.Body(), reason)) {
            slotui::SetShown(Connectingpanel, false);
            co_return;
        }
        // The call itself succeeded; only its body was unusable.
        call.LogParseFailure(reason);
    }
    // No retry: the user leaves with the back key.
    slotui::SetShown(Connectingpanel, true);
}

// Both checks come before the first write, so a rejected body leaves the values of an earlier
// launch untouched.
bool TorvanRoom::StoreLaunch(const std::string& body, std::string& reason) {
    net::AosGameRes res;
    if (!net::json::JsonMapper::Read(std::string_view(body), res, reason)) return false;
    if (!res.data) {
        reason = "the answer has no data";
        return false;
    }
    auto& eng = gameObject()->engine();
    eng.settings().SetString("UserId", res.data->userId);
    eng.secure().Set("Sign", res.data->sign);
    eng.settings().SetString("Time", std::to_string(res.data->time));
    eng.settings().Flush();
    return true;
}
