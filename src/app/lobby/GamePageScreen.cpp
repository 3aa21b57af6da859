/*
 * Runs the loading and failure panels that stand before a game's web view. Watch subscribes to the
 * view's events, which lead either to Loaded, where the view is shown, or to Fail, where the
 * message is; Retry and Close carry on from there. The loading flag decides which late events
 * still count, and the attempt number ties each timer to its own load.
 */
#include "app/lobby/GamePageScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/i18n/TextTable.h"
#include "app/shell/AppConfig.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "net/api/CredentialRedactor.h"
#include "text/BurmeseText.h"

namespace {

constexpr double showSeconds = 0.4;

struct Texts {
    const char* burmese;
    const char* english;
};

const Texts loadingText{"ဂိမ်းဖွင့်နေသည်", "Loading the game"};
const Texts loadFailed{"ဂိမ်းကို ဖွင့်၍မရပါ", "The game could not be loaded"};
const Texts ended{"ဂိမ်း ရပ်သွားပါသည်", "The game stopped"};

void SetShown(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void GamePageScreen::Watch(engine::WebView& webView, Hooks newHooks) {
    view = webView.weak_from_this();
    hooks = std::move(newHooks);
    // APIManager calls Load before Watch, so this is the address Retry can load again.
    address = webView.Url();
    std::weak_ptr<engine::Component> weakSelf = weak_from_this();
    // The handlers are kept by the view, which may outlive this screen, so each locks a weak
    // handle first and does nothing once the screen is gone.
    auto self = [weakSelf]() -> GamePageScreen* {
        auto locked = weakSelf.lock();
        return static_cast<GamePageScreen*>(locked.get());
    };
    webView.Keep(webView.OnLoadProgress.AddListener([self](float p) {
        if (auto* s = self()) s->Progress(p);
    }));
    webView.Keep(webView.OnPageFinished.AddListener([self](const std::string&) {
        if (auto* s = self()) s->Loaded();
    }));
    webView.Keep(webView.OnLoadError.AddListener([self](const std::string& reason) {
        if (auto* s = self()) s->Fail(Failure::Load, reason);
    }));
    webView.OnProcessDied = [self](const std::string& reason) {
        if (auto* s = self()) s->Fail(Failure::Ended, reason);
    };
    ShowLoading();
}

// Null once the view is destroyed or closed; Retry and Close then fall back on the hooks.
engine::WebView* GamePageScreen::View() const {
    auto locked = view.lock();
    auto* v = static_cast<engine::WebView*>(locked.get());
    return v && !v->Closed() ? v : nullptr;
}

bool GamePageScreen::Busy() const {
    return (LoadingPanel && LoadingPanel->activeInHierarchy()) || (FailurePanel && FailurePanel->activeInHierarchy());
}

void GamePageScreen::ShowLoading() {
    loading = true;
    SetShown(FailurePanel, false);
    SetShown(LoadingPanel, true);
    Progress(0);
    StartRoutine(TimeOut(++attempt));
}

void GamePageScreen::Progress(float progress) {
    if (!loading) return;
    float p = std::clamp(progress, 0.0f, 1.0f);
    if (LoadingBar) LoadingBar->fillAmount = p;
    if (!LoadingText) return;
    bool burmese = i18n::IsBurmese(gameObject()->engine().settings());
    // Rounded to the nearest whole percent: 0.426 gives " 43%", shown in English as "Loading the
    // game... 43%".
    std::string percent = " " + std::to_string(static_cast<int>(std::lround(p * 100))) + "%";
    LoadingText->text = burmese ? BurmeseText::DisplayForm(loadingText.burmese) + percent
                                : std::string(loadingText.english) + "..." + percent;
}

void GamePageScreen::Loaded() {
    // A finish that arrives after a timeout or Close is ignored; otherwise the view would appear
    // over the failure message.
    if (!loading) return;
    loading = false;
    SetShown(LoadingPanel, false);
    engine::Log::Info("✅ Game page loaded.");
    if (auto* v = View()) v->Show(false, engine::WebViewEdge::None, showSeconds);
}

// A Load failure counts only while loading, so a second one for the same load is dropped. An Ended
// failure gets through at any time, even after the page was shown.
void GamePageScreen::Fail(Failure kind, const std::string& reason) {
    // A page already shown covers this screen: its own failures are its business.
    if (!loading && kind == Failure::Load) return;
    loading = false;
    std::string what = kind == Failure::Load ? "❌ Game page failed to load: " : "❌ Game page ended: ";
    engine::Log::Error(what + engine::Log::Outside(net::RedactCredentials(reason)));
    SetShown(LoadingPanel, false);
    SetShown(FailurePanel, true);
    if (!FailureText) return;
    const Texts& text = kind == Failure::Load ? loadFailed : ended;
    bool burmese = i18n::IsBurmese(gameObject()->engine().settings());
    // The reason may quote the address, which carries the launch's credential, so it is redacted
    // on screen as well as in the log.
    FailureText->text = (burmese ? BurmeseText::DisplayForm(text.burmese) : std::string(text.english)) + "\n(" +
                        net::RedactCredentials(reason) + ")";
}

engine::Task GamePageScreen::TimeOut(int which) {
    // Applies when the engine holds no AppConfig.
    double bound = 30;
    if (auto* config = gameObject()->engine().Find<AppConfig>()) bound = config->gamePageTimeoutSeconds;
    co_await engine::WaitForSeconds(bound);
    // A timer from an earlier load must not fail a later one. If load 1 fails after 10 s and is
    // retried, attempt becomes 2; timer 1 wakes at 30 s, sees 1 != 2 and stops.
    if (!loading || which != attempt) co_return;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", bound);
    Fail(Failure::Load, std::string("no answer within ") + seconds + " s");
}

void GamePageScreen::Retry() {
    engine::Log::Info("Retrying the game page.");
    if (auto* v = View()) {
        // Comes before Load, so that loading is already true for an error raised at once; Fail
        // would otherwise drop it.
        ShowLoading();
        v->Load(address);
        return;
    }
    // Its process is gone with the view: a new view of the same address.
    SetShown(FailurePanel, false);
    if (hooks.reopen) hooks.reopen();
}

void GamePageScreen::Close() {
    loading = false;
    ++attempt;
    SetShown(LoadingPanel, false);
    SetShown(FailurePanel, false);
    if (auto* v = View()) {
        v->Close();
        return;
    }
    // With no view left to call its OnShouldClose, this hook does the same work: APIManager
    // restores the landscape rule and the sounds and refreshes the balance.
    if (hooks.closed) hooks.closed();
}
