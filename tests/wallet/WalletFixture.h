#pragma once
// The real lobby scene on the headless platform against a scripted backend, logged in and
// uncovered, with taps that go through the same hit testing as a finger.
#include <string>

#include "account/LoginFixture.h"
#include "account/ScriptedBackend.h"
#include "engine/Log.h"
#include "text/BurmeseText.h"

namespace wallettest {

inline const std::string kWallet = "/api/v1/user/main-balance-transactions";
inline const std::string kAccounts = kWallet + "/payment-method-details";
inline const std::string kDeposit = kWallet + "/deposit";
inline const std::string kWithdraw = kWallet + "/withdraw";
inline const std::string kMe = "/api/v1/user/auth/me";

inline std::string AccountsData(int entries = 2) {
    std::string list = R"({"id":5,"paymentName":"KPay","imgUrl":"","paymentNumber":"0977","paymentAdminName":"Daw Aye","paymentType":"KPAY","status":"ACTIVE"})";
    if (entries > 1)
        list += R"(,{"id":6,"paymentName":"Wave","imgUrl":"","paymentNumber":"0988","paymentAdminName":"U Kyaw","paymentType":"WAVE","status":"ACTIVE"})";
    return Envelope("[" + list + "]");
}

class WalletTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        backend.Set("/api/v1/user/auth/register", {200, Envelope(R"({"token":"T-1"})")});
        backend.Set(kMe, {200, Envelope(ProfileData("100000"))});
        backend.Set(kAccounts, {200, AccountsData()});
        backend.Set(kDeposit, {200, Envelope("{}")});
        backend.Set(kWithdraw, {200, Envelope("{}")});
    }

    // A start of the app, run until the lobby is uncovered.
    void OpenLobby() {
        StartApp(backend.BaseUrl());
        ASSERT_TRUE(RunUntilLobby());
    }

    // A finger's tap at the centre of the shown object: whatever lies on top there gets it.
    void Tap(const std::string& ref) {
        engine::GameObject* o = Get(ref);
        ASSERT_TRUE(o && o->activeInHierarchy()) << ref << " is not shown";
        engine::Vec2 at = o->WorldRect().Center();
        eng->input().QueuePointerDown(at);
        eng->input().QueuePointerUp(at);
        Frames(1);
    }
    // Two quick taps delivered in one frame: the second lands while the first one's work runs.
    void DoubleTap(const std::string& ref) {
        engine::Vec2 at = Get(ref)->WorldRect().Center();
        for (int i = 0; i < 2; ++i) {
            eng->input().QueuePointerDown(at);
            eng->input().QueuePointerUp(at);
        }
        Frames(1);
    }
    // Taps and lets the pop-up animations and the answers play out.
    void TapAndSettle(const std::string& ref, double seconds = 0.5) {
        Tap(ref);
        RunFor(seconds);
    }
    void Type(const std::string& ref, const std::string& text) {
        Get(ref)->GetComponent<engine::InputField>()->SetText(text);
    }
    std::string Field(const std::string& ref) const { return Get(ref)->GetComponent<engine::InputField>()->text(); }

    // The prompt of a panel shows this Burmese message (in its display form).
    bool PromptSays(const std::string& owner, const char* unicode) const {
        return Shown(owner + ".PromptPanel") && TextOf(owner + ".PromptPanelText") == BurmeseText::DisplayForm(unicode);
    }
    std::size_t Sent(const std::string& path) const { return backend.RequestsTo(path).size(); }

    void OpenDeposit() {
        TapAndSettle("UserMenu.DepositSettinngShowPopup");
    }
    // From the lobby to an open confirmation panel for this preset.
    void OpenConfirmation(int preset) {
        OpenDeposit();
        TapAndSettle("DepoPanel.SetDepositAmount(" + std::to_string(preset) + ")", 0.05);
        TapAndSettle("DepoPanel.ConfirmNext");
    }

    ScriptedBackend backend;
    engine::LogCapture log;
};

}  // namespace wallettest
