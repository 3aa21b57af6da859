/*
 * Gives every web view a page record that the view and the factory's list share, so what a view
 * was told can still be read after the view is gone. Answers to loads and scripts wait in the
 * record until the next TakeEvents.
 */
#include "platform/headless/HeadlessWebViews.h"

namespace platform {
namespace {

class HeadlessWebView : public engine::IPlatformWebView {
public:
    explicit HeadlessWebView(std::shared_ptr<HeadlessPage> p) : page(std::move(p)) {}
    void SetFrame(const engine::Rect& frame) override { page->frame = frame; }
    void Load(const std::string& url) override {
        page->url = url;
        // The address is stored before this exit, so a hanging load can still be read back.
        if (page->hangs) return;
        using Kind = engine::WebViewEvent::Kind;
        engine::WebViewEvent progress{Kind::LoadProgress, "", 1.0};
        page->queued.push_back(progress);
        page->queued.push_back({Kind::PageFinished, url});
    }
    void Show(bool, engine::WebViewEdge, double) override { page->shown = true; }
    void Close() override {
        page->shown = false;
        page->closed = true;
    }
    void Evaluate(int id, const std::string& script) override {
        // A hanging page answers scripts too, each answer with the caller's id.
        page->scripts.push_back(script);
        engine::WebViewEvent answer;
        answer.kind = engine::WebViewEvent::Kind::ScriptResult;
        answer.id = id;
        answer.text = "no page runs headless";
        page->queued.push_back(answer);
    }
    std::vector<engine::WebViewEvent> TakeEvents() override {
        std::vector<engine::WebViewEvent> out;
        // The swap empties the queue, so an event is handed out once.
        out.swap(page->queued);
        return out;
    }

private:
    std::shared_ptr<HeadlessPage> page;
};

}  // namespace

std::unique_ptr<engine::IPlatformWebView> HeadlessWebViews::Create() {
    pages.push_back(std::make_shared<HeadlessPage>());
    pages.back()->hangs = loadsHang;
    return std::make_unique<HeadlessWebView>(pages.back());
}

}  // namespace platform
