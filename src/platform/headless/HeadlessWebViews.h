#pragma once
// The headless web view: no page runs. Each view keeps its address, frame and shown state
// for tests and automation; tests can turn the device and raise a view's events.
#include <memory>
#include <string>
#include <vector>

#include "engine/WebViewPlatform.h"

namespace platform {

struct HeadlessPage {
    // A load finishes at once (progress, then finished) unless the page is told to hang, as
    // one whose server never answers; tests raise failures through `queued`.
    bool hangs = false;
    std::string url;
    engine::Rect frame;
    bool shown = false;
    bool closed = false;
    std::vector<std::string> scripts;         // evaluated, in order
    std::vector<engine::WebViewEvent> queued;  // raised on the next drain
};

class HeadlessWebViews : public engine::IWebViews {
public:
    std::unique_ptr<engine::IPlatformWebView> Create() override;
    engine::Vec2 ScreenPixels() const override { return pixels; }

    // The device turned: the screen in pixels now has this shape.
    void SetScreenPixels(engine::Vec2 size) { pixels = size; }
    // Every view created so far, oldest first; a closed view stays in the list.
    const std::vector<std::shared_ptr<HeadlessPage>>& Pages() const { return pages; }
    // Views created from now on hang on every load.
    bool loadsHang = false;

private:
    engine::Vec2 pixels{1280, 720};
    std::vector<std::shared_ptr<HeadlessPage>> pages;
};

}  // namespace platform
