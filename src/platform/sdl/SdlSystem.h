#pragma once
// The small desktop services: clipboard, opening links outside the app, text measuring.
#include <memory>
#include <string>

#include "engine/Platform.h"

namespace platform {

class SdlContext;

class SdlClipboard : public engine::IClipboard {
public:
    explicit SdlClipboard(std::shared_ptr<SdlContext> context) : ctx(std::move(context)) {}
    void SetText(const std::string& text) override;
    std::string GetText() const override;

private:
    std::shared_ptr<SdlContext> ctx;  // keeps SDL video up while the clipboard is in use
};

// Hands the address to the system's URL handler (no shell involved). Addresses come from the
// backend, so only absolute URLs of schemes other than local files are passed on.
class SdlLinkOpener : public engine::ILinkOpener {
public:
    explicit SdlLinkOpener(std::shared_ptr<SdlContext> context) : ctx(std::move(context)) {}
    bool Open(const std::string& url) override;
    static bool Acceptable(const std::string& url);

private:
    std::shared_ptr<SdlContext> ctx;
};

class SdlTextMeasure : public engine::ITextMeasure {
public:
    explicit SdlTextMeasure(std::shared_ptr<SdlContext> context) : ctx(std::move(context)) {}
    // Width on the design canvas at the label's font size.
    float Width(const std::string& text, int fontSize) const override;

private:
    std::shared_ptr<SdlContext> ctx;
};

}  // namespace platform
