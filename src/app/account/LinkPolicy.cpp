#include "app/account/LinkPolicy.h"

#include <cctype>

#include "engine/Log.h"

namespace {

bool SchemeChar(char c, bool first) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

}  // namespace

std::string LinkPolicy::SchemeOf(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!SchemeChar(url[i], i == 0)) return {};
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    }
    return scheme;
}

bool LinkPolicy::Allowed(std::string_view url) {
    std::string scheme = SchemeOf(url);
    return scheme == "http" || scheme == "https" || scheme == "tg" || scheme == "viber";
}

bool LinkPolicy::Open(engine::ILinkOpener& links, const std::string& url) {
    if (!Allowed(url)) {
        std::string scheme = SchemeOf(url);
        engine::Log::Warn("Link not opened: unsupported scheme \"" + scheme + "\"");
        return false;
    }
    return links.Open(url);
}
