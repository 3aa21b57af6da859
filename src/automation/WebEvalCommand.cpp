// "web-eval JS": runs the script in the shown web view's page (window mode: headless runs no
// page) and logs "web-eval: " + its result as JSON. Fails when no page is shown, when the
// script throws, or after 10 s without an answer.
#include <memory>

#include "automation/ScriptRunner.h"
#include "engine/WebView.h"

namespace automation {

struct WebEvalAnswer {
    bool done = false;
    bool ok = false;
    std::string text;
};

namespace {

constexpr double kLimitSeconds = 10;

engine::WebView* ShownWebView(engine::Engine& eng) {
    for (engine::WebView* view : eng.FindComponents<engine::WebView>())
        if (view->Shown() && !view->gameObject()->IsDestroyed()) return view;
    return nullptr;
}

}  // namespace

ScriptRunner::Outcome ScriptRunner::RunWebEval(engine::Engine& eng, const ScriptCommand& cmd) {
    if (!waiting) {
        if (!frontEnd) return Fail(cmd, "no page runs headless (window mode only)");
        engine::WebView* view = ShownWebView(eng);
        if (!view) return Fail(cmd, "no web view is shown");
        auto answer = std::make_shared<WebEvalAnswer>();
        webEval = answer;
        view->EvaluateJavaScript(cmd.args[0], [answer](bool ok, const std::string& text) {
            answer->done = true;
            answer->ok = ok;
            answer->text = text;
        });
        return Outcome::Wait;
    }
    if (webEval && webEval->done) {
        auto answer = std::move(webEval);
        if (!answer->ok) return Fail(cmd, "the page answered with an error: " + answer->text);
        engine::Log::Info("web-eval: " + engine::Log::Outside(answer->text, engine::Log::kMessageLimit));
        return Outcome::Next;
    }
    if (Elapsed(eng) >= kLimitSeconds) return Fail(cmd, "no answer from the page after 10 s");
    return Outcome::Wait;
}

}  // namespace automation
