/*
 * Connects a screen object to a platform web view. Calls made before Awake are remembered and
 * passed on once the platform view exists. Update drains the platform's events, hands them to
 * Handle, and then checks for a changed screen size and the back key. Closing by any path ends in
 * Release, after which the object cannot show a page again.
 */
#include "engine/WebView.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void WebView::Awake() {
    IWebViews* platformViews = gameObject()->engine().webViews();
    if (!platformViews) {
        Log::Error("❌ This platform has no web view");
        return;
    }
    view = platformViews->Create();
    screenPixels = platformViews->ScreenPixels();
    // What was set before the object woke goes to the page now.
    view->SetFrame(frame);
    if (!url.empty()) view->Load(url);
    // Only the wish to be shown was kept, not its fade, edge or duration, so the page appears at
    // once.
    if (shown) view->Show(false, WebViewEdge::None, 0);
}

void WebView::SetFrame(const Rect& newFrame) {
    frame = newFrame;
    if (view) view->SetFrame(frame);
}

void WebView::Load(const std::string& address) {
    url = address;
    if (view) view->Load(address);
}

void WebView::Show(bool fade, WebViewEdge edge, double duration) {
    if (closed) return;
    shown = true;
    if (view) view->Show(fade, edge, duration);
}

void WebView::EvaluateJavaScript(const std::string& script, std::function<void(bool, const std::string&)> done) {
    // Before Awake or after closing, the callback is answered immediately, inside this call.
    if (!view || closed) {
        if (done) done(false, "no page is open");
        return;
    }
    int id = nextScriptId++;
    // Stored under its id before the script is sent; Handle matches the result by that id, so
    // results may arrive in any order.
    pendingScripts.emplace_back(id, std::move(done));
    view->Evaluate(id, script);
}

void WebView::Update() {
    if (!view) return;
    // Taken whole first: a handler may close the view, which ends the walk.
    for (const WebViewEvent& event : view->TakeEvents()) {
        Handle(event);
        // Events left in the batch are dropped once a handler has closed the view.
        if (!view) return;
    }
    if (IWebViews* platformViews = gameObject()->engine().webViews()) {
        Vec2 now = platformViews->ScreenPixels();
        if (!(now == screenPixels)) {
            screenPixels = now;
            if (shown) OnOrientationChanged.Invoke();
        }
    }
    // The view is tested again because an orientation handler may just have closed it.
    if (shown && view && gameObject()->engine().input().BackPressed()) AskToClose("back key");
}

void WebView::Handle(const WebViewEvent& event) {
    using Kind = WebViewEvent::Kind;
    switch (event.kind) {
        case Kind::LoadProgress: OnLoadProgress.Invoke(static_cast<float>(event.progress)); break;
        case Kind::PageFinished: OnPageFinished.Invoke(event.text); break;
        case Kind::LoadFailed: OnLoadError.Invoke(event.text); break;
        case Kind::CloseRequest: AskToClose(event.text); break;
        case Kind::ScriptResult:
            for (auto it = pendingScripts.begin(); it != pendingScripts.end(); ++it) {
                if (it->first != event.id) continue;
                // Moved out and erased before the call, since the callback may evaluate another
                // script and so change the list being walked.
                auto done = std::move(it->second);
                pendingScripts.erase(it);
                if (done) done(event.ok, event.text);
                break;
            }
            break;
        case Kind::ProcessDied: {
            // The page is gone with its process: the app must not stay in the game's state.
            Log::Warn("⚠️ Web view process ended: " + Log::Outside(event.text));
            // Copied first, because Release runs script callbacks that could replace the handler.
            // The copy also settles which of the two handlers is told.
            auto died = OnProcessDied;
            // The answer is ignored: with the process gone, a refusal could not keep the page.
            if (!died && OnShouldClose) OnShouldClose();
            Release();
            if (died) died(event.text);
            break;
        }
        case Kind::OpenExternal: OnExternalLink.Invoke(event.text); break;
    }
}

void WebView::AskToClose(const std::string&) {
    // A handler that returns false keeps the page open; with no handler the view closes.
    if (OnShouldClose && !OnShouldClose()) return;
    Release();
}

// The object stays (hidden) so that whoever kept it can still see the closed view.
void WebView::Release() {
    if (view) view->Close();
    view.reset();
    shown = false;
    // Set before the callbacks run, so a callback that evaluates another script is refused at once
    // instead of adding to the list being walked.
    closed = true;
    for (auto& [id, done] : pendingScripts)
        if (done) done(false, "the page was closed");
    pendingScripts.clear();
}

// Answers scripts still waiting. After an earlier close it finds no view and an empty list, so
// repeating it does no harm.
void WebView::OnDestroy() { Release(); }

}  // namespace engine
