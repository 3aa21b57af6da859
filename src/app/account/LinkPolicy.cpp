/*
 * Judges an address by its scheme alone, and Open makes that check before the link opener is given
 * the text.
 */
#include "app/account/LinkPolicy.h"

#include "engine/AsciiText.h"
#include "engine/Log.h"


std::string LinkPolicy::SchemeOf(std::string_view url) { return engine::UrlScheme(url); }

bool LinkPolicy::Allowed(std::string_view url) {
    std::string scheme = SchemeOf(url);
    return scheme == "http" || scheme == "https" || scheme == "tg" || scheme == "viber";
}

bool LinkPolicy::Open(engine::ILinkOpener& links, const std::string& url) {
    if (!Allowed(url)) {
        std::string scheme = SchemeOf(url);
        engine::Log::Warn("Link not opened: unsupported scheme \"" + engine::Log::Outside(scheme) + "\"");
        return false;
    }
    return links.Open(url);
}
