/*
 * Runs the lobby's start-up as coroutines: Start picks one of two sequences by whether a token is
 * stored, and both end by swapping the login page for the main menu, even when a fetch failed.
 * Answers are unwrapped by DataOf, which throws when a needed part is missing, and the Apply
 * methods carry them on to labels and the settings store. Account failures go through ShowProblem,
 * which keeps the problem field, the stale mark and the notice in step. The stored balance text
 * links the two: a good profile writes it, and a later failure shows it again.
 */
#include "app/account/Login.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <stdexcept>

#include "app/account/AccountToken.h"
#include "app/account/BackendCall.h"
#include "app/account/BalanceText.h"
#include "app/account/LinkPolicy.h"
#include "app/account/LoginTexts.h"
#include "app/i18n/TextTable.h"
#include "app/shell/AppConfig.h"
#include "engine/AsciiText.h"
#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "net/json/JsonMapper.h"
#include "text/BurmeseText.h"

namespace {

constexpr const char* registerPath = "api/v1/user/auth/register";
constexpr const char* profilePath = "api/v1/user/auth/me";
constexpr const char* infosPath = "api/v1/user/infos";

// The envelope's `data`; an answer without it is a parse failure.
template <class Res>
auto DataOf(const std::string& body) {
    auto res = net::json::JsonMapper::ReadOrThrow<Res>(std::string_view(body));
    if (!res.data) throw std::runtime_error("missing data");
    // The function returns by value, so the data is moved out of the local answer and does not
    // refer to it afterwards.
    return std::move(*res.data);
}

// Turns the exceptions of DataOf into false and a reason, so that GenerateUser can log the failure
// and show the notice in one place.
bool ReadToken(const std::string& body, std::string& token, std::string& reason) {
    try {
        token = DataOf<net::GeneratedUserRes>(body).token;
    } catch (const std::exception& e) {
        reason = e.what();
        return false;
    }
    // An answer without a token is no account: storing it would look like one.
    if (token.empty()) reason = "missing token";
    return !token.empty();
}

}  // namespace

void Login::Start() {
    auto& eng = gameObject()->engine();
    eng.screen().SetScreenSleep(false);
    std::string token = eng.secure().Get("LongLiveTokens", "");
    if (token.empty()) {
        StartRoutine(AnimateGeneratingToken());
        return;
    }
    StartRoutine(AnimateExistingToken(std::move(token)));
}

// UserData returns normally after a failed fetch, so the bar runs on and the lobby opens with the
// notice showing instead of hanging on the login page.
engine::Task Login::AnimateExistingToken(std::string token) {
    gameObject()->engine().Get<AccountToken>().value = std::move(token);
    co_await UserData();
    co_await AnimateLoadingToHalf();
    // The infos may arrive before or after the bar is full.
    StartRoutine(UserContact());
    co_await AnimateLoadingToFull();
}

engine::Task Login::AnimateGeneratingToken() {
    co_await GenerateUser();
    co_await AnimateLoadingToHalf();
    // Runs after a failed registration too. If this fetch fails as well and there is still no
    // token, UserData reports NotRegistered again.
    co_await UserData();
    co_await AnimateLoadingToFull();
}

engine::Task Login::GenerateUser() {
    auto call = BackendCall::Registration(registerPath, net::ApiLogStyles::Registration);
    co_await call.Send(gameObject()->engine());
    if (!call.Succeeded()) {
        ShowProblem(Problem::NotRegistered);
        co_return;
    }

    std::string token, reason;
    if (!ReadToken(call.Body(), token, reason)) {
        call.LogParseFailure(reason);
        ShowProblem(Problem::NotRegistered);
        co_return;
    }
    // The store is written first, because the move on the next statement gives the text away. The
    // stored copy serves the next start, the AccountToken the calls of this run.
    gameObject()->engine().secure().Set("LongLiveTokens", token);
    gameObject()->engine().Get<AccountToken>().value = std::move(token);
    engine::Log::Info("Token saved successfully.");
}

engine::Task Login::UserData() {
    // Other screens run this on their own objects: the overlay may be gone by the answer.
    std::weak_ptr<engine::Component> self = weak_from_this();
    auto call = BackendCall::Fetch(profilePath, net::ApiLogStyles::ProfileFetch);
    co_await call.Send(gameObject()->engine());
    // Holding the locked pointer keeps this component in memory for the rest of the routine;
    // IsDestroyed covers an object that is destroyed but still referenced. No member may be used
    // between the wait and this check.
    auto alive = self.lock();
    if (!alive || gameObject()->IsDestroyed()) co_return;
    if (!call.Succeeded()) {
        // Say why instead of a 0 that looks like an empty account; the account stays as it is.
        if (!BackendCall::HasToken(gameObject()->engine())) ShowProblem(Problem::NotRegistered);
        else ShowProblem(call.Status() == 401 ? Problem::TokenRefused : Problem::NoConnection);
        co_return;
    }
    call.Read([this](const std::string& body) { ApplyProfile(body); });
}

// Parses and checks before it stores anything. With an amount of -5 the settings keep the earlier
// UserBalance, say "1234.5", which ShowProblem puts back on the labels; the throw then reports the
// answer as unusable.
void Login::ApplyProfile(const std::string& body) {
    net::UserData profile = DataOf<net::UserRes>(body);
    if (profile.amount < 0) {
        // No balance can be below zero: the server is wrong, and says nothing the player can use.
        ShowProblem(Problem::BadBalance);
        throw std::runtime_error("negative balance");
    }
    ShowProblem(Problem::None);
    std::string amount = BalanceText(profile.amount);
    if (Amount) Amount->text = amount;
    if (CurrentBalance) CurrentBalance->text = amount;
    auto& store = gameObject()->engine().settings();
    store.SetString("UserId", profile.id);
    store.SetString("UserName", profile.username);
    // Stored as the very text on the labels, so ShowLastKnownBalance can show it without
    // formatting it again.
    store.SetString("UserBalance", amount);
    store.Flush();
}

engine::Task Login::UserContact() {
    auto call = BackendCall::Fetch(infosPath, net::ApiLogStyles::InfosFetch);
    co_await call.Send(gameObject()->engine());
    // A failed infos fetch raises no notice: the banner, the stored contacts and the update
    // address stay as they were.
    if (!call.Succeeded()) co_return;
    call.Read([this](const std::string& body) { ApplyInfos(body); });
}

void Login::ApplyInfos(const std::string& body) {
    net::AllInfoData infos = DataOf<net::AllinfoRes>(body);
    if (BannerText) BannerText->text = BurmeseText::DisplayForm(infos.announcement);
    // Checked after the banner is set, so an answer without contacts still shows its announcement.
    if (!infos.contacts) throw std::runtime_error("missing contacts");
    for (const auto& contact : *infos.contacts) ApplyContact(contact, infos.versionSetting);
    gameObject()->engine().settings().Flush();
}

void Login::ApplyContact(const net::Contact& contact, const std::optional<net::VersionSetting>& version) {
    auto& store = gameObject()->engine().settings();
    if (engine::EqualsIgnoreCase(contact.name, "Telegram")) {
        store.SetString("Telegram", contact.content);
    }
    if (engine::EqualsIgnoreCase(contact.name, "Viber") || contact.content.find("viber://") != std::string::npos)
        store.SetString("Viber", contact.content);

    // The version step runs once per contact, so an empty contact list leaves it alone.
    if (!version) throw std::runtime_error("missing versionSetting");
    if (version->forceUpdate && UpdateGame) UpdateGame->SetActive(true);
    // A Burmese title comes as Unicode: drawn through the display form like the app's own texts.
    if (UpdateMessages) UpdateMessages->text = BurmeseText::DisplayForm(version->title);
    // The description carries the address that UpdateLink opens, while the title is the message
    // shown.
    store.SetString("updateLink", version->description);
    store.Flush();
}

void Login::RetryAccount() { StartRoutine(Retry()); }

engine::Task Login::Retry() {
    // Hidden while the request runs. ShowProblem sets it afresh when the outcome is known, so a
    // second failure brings it back.
    if (AccountNotice) AccountNotice->SetActive(false);
    if (!BackendCall::HasToken(gameObject()->engine())) co_await GenerateUser();
    co_await UserData();
}

void Login::ShowLastKnownBalance() {
    std::string known = gameObject()->engine().settings().GetString("UserBalance", "");
    // Empty means that no balance was ever stored; the labels then keep the text they have.
    if (known.empty()) return;
    if (Amount) Amount->text = known;
    if (CurrentBalance) CurrentBalance->text = known;
}

// Sets every part of the notice from one value. TokenRefused, for example, shows mark, notice and
// stored balance; NotRegistered shows the notice alone; None hides both and returns before any
// text is touched.
void Login::ShowProblem(Problem shown) {
    problem = shown;
    // No account yet: no balance at all, so nothing is stale.
    if (StaleMark) StaleMark->SetActive(shown != Problem::None && shown != Problem::NotRegistered);
    if (AccountNotice) AccountNotice->SetActive(shown != Problem::None);
    if (shown == Problem::None) return;
    if (shown != Problem::NotRegistered) ShowLastKnownBalance();
    bool burmese = i18n::IsBurmese(gameObject()->engine().settings());
    LoginTexts::Text text = LoginTexts::For(shown == Problem::NoConnection    ? LoginTexts::Kind::NoConnection
                                            : shown == Problem::TokenRefused  ? LoginTexts::Kind::TokenRefused
                                            : shown == Problem::NotRegistered ? LoginTexts::Kind::NotRegistered
                                                                              : LoginTexts::Kind::BadBalance);
    if (AccountNoticeText) AccountNoticeText->text = burmese ? BurmeseText::DisplayForm(text.burmese) : text.english;
    LoginTexts::Text retry = LoginTexts::Retry();
    if (RetryText) RetryText->text = burmese ? BurmeseText::DisplayForm(retry.burmese) : retry.english;
}

void Login::UpdateLink() {
    auto& eng = gameObject()->engine();
    // The configured default serves until ApplyContact has stored an address from the backend.
    std::string link = eng.settings().GetString("updateLink", eng.Get<AppConfig>().updateLinkDefault);
    LinkPolicy::Open(eng.links(), link);
}

engine::Task Login::AnimateLoadingToHalf() { co_await AnimateBar(0.0f, 0.5f, LoadingToHalfSeconds); }

engine::Task Login::AnimateLoadingToFull() {
    co_await AnimateBar(0.5f, 1.0f, LoadingToFullSeconds);
    if (LoginPage) LoginPage->SetActive(false);
    if (MainMenuScreen) MainMenuScreen->SetActive(true);
}

// Moves the bar by elapsed time, not by frame count. From 0 to 0.5 in 1.2 seconds, a first frame
// of 0.3 seconds gives t = 0.25 and a bar at 0.125. A long frame is capped at t = 1, so the bar
// can't overshoot. The duration is a divisor and must be above zero.
engine::Task Login::AnimateBar(float from, float to, double duration) {
    const auto& clock = gameObject()->engine().clock();
    double elapsed = 0;
    do {
        elapsed += clock.deltaTime;
        double t = std::min(elapsed / duration, 1.0);
        SetBar(from + (to - from) * static_cast<float>(t));
        co_await engine::NextFrame();
    } while (elapsed < duration);
    SetBar(to);
}

void Login::SetBar(float value) {
    if (LoadingBar) LoadingBar->SetValue(value);
}
