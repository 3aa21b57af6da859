/*
 * Drives a web view that runs in a helper process, by sending it text commands and turning the
 * lines it answers into engine events. TakeEvents must be polled regularly: it also moves the view
 * after the client's window and reports a failed start or the helper's end. That end is reported
 * once, after which no more events come.
 */
#include "platform/webview/DesktopWebView.h"

#include <cmath>
#include <cstdlib>

#include "platform/webview/WebViewProtocol.h"

namespace platform {
namespace {

using Kind = engine::WebViewEvent::Kind;

// Rounds to the nearest whole number, halves away from zero: 10.4 gives "10" and 10.5 gives "11".
std::string Whole(float v) { return std::to_string(static_cast<long>(std::lround(v))); }

}  // namespace

// A failed start does not throw; startError is kept and the first TakeEvents delivers it as
// ProcessDied.
DesktopWebView::DesktopWebView(const std::string& program, std::function<ClientWindow()> clientWindow)
    : window(std::move(clientWindow)) {
    started = helper.Start(program, &startError);
    placedOver = window();
    if (started && placedOver.x11Window != 0) helper.Send("parent " + std::to_string(placedOver.x11Window));
}

DesktopWebView::~DesktopWebView() { Close(); }

void DesktopWebView::SetFrame(const engine::Rect& newFrame) {
    frame = newFrame;
    SendFrame();
}

// The frame is relative to the client's window; the helper's window lives on the desktop.
void DesktopWebView::SendFrame() {
    // Remembered so that TakeEvents can tell when the window has moved. With the window at 100,50
    // and a frame at 10.4,20 the helper is sent position 110 70.
    placedOver = window();
    helper.Send("frame " + Whole(static_cast<float>(placedOver.x) + frame.x) + " " +
                Whole(static_cast<float>(placedOver.y) + frame.y) + " " + Whole(frame.w) + " " + Whole(frame.h));
}

void DesktopWebView::Load(const std::string& url) { helper.Send("load " + WebViewProtocol::Escape(url)); }

void DesktopWebView::Show(bool fade, engine::WebViewEdge, double duration) {
    helper.Send(std::string("show ") + (fade ? "1 " : "0 ") + std::to_string(duration));
}

// May be called repeatedly; the destructor calls it as well, and the helper is stopped just once.
void DesktopWebView::Close() {
    if (closed) return;
    closed = true;
    helper.Stop();
}

void DesktopWebView::Evaluate(int id, const std::string& script) {
    helper.Send("eval " + std::to_string(id) + " " + WebViewProtocol::Escape(script));
}

std::vector<engine::WebViewEvent> DesktopWebView::TakeEvents() {
    std::vector<engine::WebViewEvent> events;
    if (closed || reportedEnd) return events;
    if (!started) {
        reportedEnd = true;
        events.push_back({Kind::ProcessDied, startError});
        return events;
    }
    // The helper's window does not follow the client's by itself, so a change since the last
    // placement sends the frame again.
    if (!(window() == placedOver)) SendFrame();
    bool ended = false;
    for (const std::string& line : helper.TakeLines(&ended)) {
        engine::WebViewEvent event;
        if (Translate(line, event)) events.push_back(std::move(event));
        if (event.kind == Kind::ProcessDied) reportedEnd = true;
    }
    // Checked after the lines, so the helper's last messages come first, and a "died" among them
    // is not followed by a second ProcessDied.
    if (ended && !reportedEnd) {
        reportedEnd = true;
        events.push_back({Kind::ProcessDied, "the web view helper ended"});
    }
    return events;
}

bool DesktopWebView::Translate(const std::string& line, engine::WebViewEvent& event) const {
    auto parts = WebViewProtocol::Split(line, 1);
    const std::string& verb = parts[0];
    if (verb == "progress") {
        event.kind = Kind::LoadProgress;
        event.progress = std::atof(parts[1].c_str());
    } else if (verb == "finished") {
        event.kind = Kind::PageFinished;
        event.text = parts[1];
    } else if (verb == "failed") {
        event.kind = Kind::LoadFailed;
        event.text = parts[1];
    } else if (verb == "close-request") {
        event.kind = Kind::CloseRequest;
        event.text = parts[1];
    } else if (verb == "died") {
        event.kind = Kind::ProcessDied;
        event.text = parts[1];
    } else if (verb == "external") {
        event.kind = Kind::OpenExternal;
        event.text = parts[1];
    } else if (verb == "result") {
        // A result has three fields after the verb, so the line is split again: 7, ok and 42
        // become id 7, ok true and text "42".
        auto r = WebViewProtocol::Split(line, 3);
        event.kind = Kind::ScriptResult;
        event.id = std::atoi(r[1].c_str());
        event.ok = r[2] == "ok";
        event.text = r[3];
    } else {
        return false;  // "ready" and anything newer than this client
    }
    return true;
}

}  // namespace platform
